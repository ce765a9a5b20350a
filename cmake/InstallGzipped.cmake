# install_gzipped(FILE DESTINATION): installs FILE compressed as FILE.gz, as
# Debian keeps manual pages and changelogs: at the highest level and without a
# time stamp, so that the same source always gives the same bytes.
find_program(GZIP gzip REQUIRED)

function(install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${name}
    COMMAND ${GZIP} -9nf ${name}
    DEPENDS ${file}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  add_custom_target(compress-${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
