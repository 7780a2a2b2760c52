#ifndef TESTING_UNPRIVILEGED_H_
#define TESTING_UNPRIVILEGED_H_

#include <functional>
#include <string>

// Tests run as root, who passes every permission check. Access rights are
// tested in a child process that has given up root's privileges.

/// The user and group that an unprivileged child becomes: "nobody".
inline constexpr int kNobody = 65534;

/// Makes the calling process "nobody", without supplementary groups;
/// false when that failed. Only a process running as root can do it.
bool DropPrivileges();

/// Runs `body` in a child process that has dropped its privileges (when
/// it has any to drop), so that access rights hold; the child's exit code
/// is the result, 90 when dropping failed and 99 when the child did not
/// end normally.
int RunUnprivileged(const std::function<int()>& body);

/// Why a child cannot become "nobody" here, or empty when it can: the
/// tests must run as root, and the system must allow the change.
std::string CannotDropPrivileges();

#endif  // TESTING_UNPRIVILEGED_H_
