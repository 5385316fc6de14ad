# Run by CPack on the staged installation before it is packed: removes the
# .comment and .note sections that a plain strip leaves in the binaries.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program ${programs})
  file(READ ${program} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46") # ELF; the launcher is a shell script
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
