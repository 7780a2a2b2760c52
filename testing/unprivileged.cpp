/*
 * Runs test code in a forked child that has become "nobody", so permission checks apply; the
 * parent turns the child's end into a result code, and CannotDropPrivileges tries this once to
 * give a reason, or empty.
 */
#include "testing/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDropFailed = 90;
constexpr int kAbnormalEnd = 99;

}  // namespace

bool DropPrivileges() {
  // Groups go first: once setuid leaves root, the process may no longer change them.
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

int RunUnprivileged(const std::function<int()>& body) {
  pid_t child = fork();
  if (child < 0) return kAbnormalEnd;
  if (child == 0) {
    // A child not running as root runs `body` as it is.
    if (geteuid() == 0 && !DropPrivileges()) _exit(kDropFailed);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return kAbnormalEnd;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kAbnormalEnd;
}

std::string CannotDropPrivileges() {
  if (geteuid() != 0) {
    return "the tests do not run as root (uid " + std::to_string(geteuid()) + ")";
  }
  int result = RunUnprivileged([] { return geteuid() == kNobody ? 0 : 1; });
  if (result != 0) {
    return "a child cannot become nobody (exit " + std::to_string(result) + ")";
  }
  return "";
}
