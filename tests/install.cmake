# The program as a user meets it: its command line, and an install into a fresh
# prefix, checked file by file, validated as the desktop, the software centres and
# the MIME database read it, and played in the user's language from a foreign folder;
# and the Debian package as a packager meets it.
if(TIRSU_GUI AND TARGET tirsu)
  # The command line needs no display but to play: neither DISPLAY nor a Qt platform
  # is given.
  set(tirsu_no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM)
  add_test(NAME program_version COMMAND ${tirsu_no_display} $<TARGET_FILE:tirsu> --version)
  set_tests_properties(program_version PROPERTIES
    PASS_REGULAR_EXPRESSION "^Tirsu ${TIRSU_VERSION_TEXT}\n$")
  add_test(NAME program_help COMMAND ${tirsu_no_display} $<TARGET_FILE:tirsu> --help)
  set_tests_properties(program_help PROPERTIES
    PASS_REGULAR_EXPRESSION "^Usage: [^\n]*tirsu \\[options\\] \\[FILE\\]\n.*-v, --version")
  # A refusal comes before any window, on stderr (stdout is dropped here), with the
  # reason, the usage, a pointer to the help and the exit code of a command line the
  # program cannot follow.
  set(tirsu_usage "Usage: [^\n]*tirsu \\[options\\] \\[FILE\\]\nTry 'tirsu --help'[^\n]*")
  add_test(NAME program_refuses_an_unknown_option
    COMMAND ${tirsu_no_display} sh -c "\"$0\" --bogus 2>&1 >/dev/null; echo \"exit $?\""
      $<TARGET_FILE:tirsu>)
  set_tests_properties(program_refuses_an_unknown_option PROPERTIES
    PASS_REGULAR_EXPRESSION "^tirsu: Unknown option 'bogus'.\n${tirsu_usage}\nexit 2\n$")
  # One saved game at most.
  add_test(NAME program_refuses_a_second_game
    COMMAND ${tirsu_no_display} sh -c "\"$0\" a.tirsu b.tirsu 2>&1 >/dev/null; echo \"exit $?\""
      $<TARGET_FILE:tirsu>)
  set_tests_properties(program_refuses_a_second_game PROPERTIES
    PASS_REGULAR_EXPRESSION "^tirsu: Unexpected argument 'b.tirsu'.\n${tirsu_usage}\nexit 2\n$")
  # More of the same, each stream on its own, Qt's options set aside.
  add_test(NAME program_command_line_without_a_display
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_command_line.sh
      $<TARGET_FILE:tirsu> ${TIRSU_VERSION_TEXT})

  set(tirsu_prefix ${CMAKE_CURRENT_BINARY_DIR}/install-test)
  add_test(NAME install_into_a_fresh_prefix
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${tirsu_prefix}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/install/fresh_install.cmake)
  set_tests_properties(install_into_a_fresh_prefix PROPERTIES FIXTURES_SETUP tirsu_installed)
  # The desktop entry started as the file manager starts it, from an install outside
  # /usr whatever the PATH; under /usr it names the program alone.
  add_test(NAME install_desktop_entry_starts_the_program
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_desktop_launch.sh
      ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/desktop-launch-test ${TIRSU_APP_ID})
  set_tests_properties(install_desktop_entry_starts_the_program PROPERTIES SKIP_RETURN_CODE 77)
  # Installs of the same build one at a time (cmake --install writes its manifest in it).
  set_tests_properties(install_into_a_fresh_prefix install_desktop_entry_starts_the_program
    PROPERTIES RESOURCE_LOCK tirsu_build_install)

  add_test(NAME install_files
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.sh
      ${tirsu_prefix} ${PROJECT_SOURCE_DIR} ${TIRSU_APP_ID} ${TIRSU_VERSION_TEXT})
  add_test(NAME install_desktop_entry_is_valid
    COMMAND desktop-file-validate ${tirsu_prefix}/share/applications/${TIRSU_APP_ID}.desktop)
  add_test(NAME install_metainfo_is_valid
    COMMAND appstreamcli validate --no-net
      ${tirsu_prefix}/share/metainfo/${TIRSU_APP_ID}.metainfo.xml)
  add_test(NAME install_command_line_without_a_display
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_command_line.sh
      ${tirsu_prefix}/bin/tirsu ${TIRSU_VERSION_TEXT})
  add_test(NAME install_mime_type_is_valid
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_mime_type.sh ${tirsu_prefix} ${TIRSU_APP_ID})
  # The installed program, which finds its catalogues beside itself.
  add_test(NAME install_speaks_the_users_language
    COMMAND ${CMAKE_COMMAND} -E env TIRSU_E2E_PROGRAM=${tirsu_prefix}/bin/tirsu
      ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_under_xvfb.sh $<TARGET_FILE:e2e_test>
      --gtest_filter=EndToEndTest.SpeaksTheUsersLanguageWhereverItStarts
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(install_files install_desktop_entry_is_valid install_metainfo_is_valid
    install_command_line_without_a_display install_mime_type_is_valid
    install_speaks_the_users_language
    PROPERTIES FIXTURES_REQUIRED tirsu_installed)
  set_tests_properties(install_speaks_the_users_language PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300)

  # The Debian package, built by CPack from this build and checked (files, control
  # fields, lintian), then unpacked in a throwaway root whose program answers and
  # plays. Not for a sanitizer build, whose programs no package ships.
  if(NOT TIRSU_SANITIZE)
    set(tirsu_package_dir ${CMAKE_CURRENT_BINARY_DIR}/package-test)
    add_test(NAME package_builds_and_is_lint_clean
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_package.sh ${PROJECT_BINARY_DIR}
        ${PROJECT_SOURCE_DIR} ${tirsu_package_dir} ${TIRSU_VERSION_TEXT} ${TIRSU_APP_ID})
    set_tests_properties(package_builds_and_is_lint_clean PROPERTIES
      FIXTURES_SETUP tirsu_packaged SKIP_RETURN_CODE 77 TIMEOUT 300
      RESOURCE_LOCK tirsu_build_install)
    add_test(NAME package_command_line_without_a_display
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_command_line.sh
        ${tirsu_package_dir}/root/usr/games/tirsu ${TIRSU_VERSION_TEXT})
    # From /usr/games the program finds its catalogues as from bin/.
    add_test(NAME package_speaks_the_users_language
      COMMAND ${CMAKE_COMMAND} -E env TIRSU_E2E_PROGRAM=${tirsu_package_dir}/root/usr/games/tirsu
        ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_under_xvfb.sh $<TARGET_FILE:e2e_test>
        --gtest_filter=EndToEndTest.SpeaksTheUsersLanguageWhereverItStarts
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(package_command_line_without_a_display package_speaks_the_users_language
      PROPERTIES FIXTURES_REQUIRED tirsu_packaged)
    set_tests_properties(package_speaks_the_users_language PROPERTIES
      SKIP_RETURN_CODE 77 TIMEOUT 300)
  endif()
endif()
