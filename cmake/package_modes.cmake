# Run by cpack on the files it is about to pack (CPACK_PRE_BUILD_SCRIPTS):
# gives every folder and file the mode that Debian wants, 755 for folders
# and programs, 644 for the rest, whatever the umask of the build was, as
# the packages store the modes they find.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry ${entries})
  if(IS_DIRECTORY "${entry}" OR entry MATCHES "/bin/[^/]+$|\\.exe$")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
