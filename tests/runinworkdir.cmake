# Runs PROGRAM in a fresh, empty WORKDIR and fails when it fails.
# VANTORO_TEST_PLATFORM overrides the offscreen platform (for example xcb under Xvfb).
if(DEFINED ENV{VANTORO_TEST_PLATFORM})
    set(ENV{QT_QPA_PLATFORM} $ENV{VANTORO_TEST_PLATFORM})
endif()
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
# Qt wants a private runtime folder; CI and containers have none.
if(NOT DEFINED ENV{XDG_RUNTIME_DIR})
    file(MAKE_DIRECTORY ${WORKDIR}/runtime)
    file(CHMOD ${WORKDIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(ENV{XDG_RUNTIME_DIR} ${WORKDIR}/runtime)
endif()
# Backups (and any other data of the program) stay in the work folder, not in the home folder.
set(ENV{XDG_DATA_HOME} ${WORKDIR}/data)
execute_process(COMMAND ${PROGRAM} WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
