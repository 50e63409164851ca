# cmake -DBUILD=<build folder> -DPREFIX=<prefix> -P fresh_install.cmake
# Installs the build into PREFIX, emptied first so that nothing of an earlier install
# stands in for a file the install rules no longer install.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
