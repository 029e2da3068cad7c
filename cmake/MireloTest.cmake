# mirelo_add_test(<name> [CREDENTIAL_STORE] SOURCES <files...> LIBS <targets...>)
# A QtTest executable registered with CTest; tests run headless. The login token lives in the
# user's credential store, one entry for every data directory, so tests that write or clear it
# (CREDENTIAL_STORE) take turns instead of clearing each other's token mid-run.
function(mirelo_add_test name)
    cmake_parse_arguments(ARG "CREDENTIAL_STORE" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
    if(ARG_CREDENTIAL_STORE)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK credential_store)
    endif()
endfunction()
