# Run by cpack on the staged files before it builds the package: strips the programs as Debian's
# own packages are stripped, which also drops the compiler's .comment and .note sections.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_PLOVIK_STRIP}" --remove-section=.comment --remove-section=.note
            --strip-unneeded "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
