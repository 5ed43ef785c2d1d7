# One static library a source folder, so a target builds only what it needs.
# A folder with no sources yet becomes an interface library with the same links.
function(fogshot_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARGN} fogshot_options)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARGN} fogshot_options)
    endif()
endfunction()

# One test executable a test folder; ctest sees every test case.
function(fogshot_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} fogshot_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        # One environment entry only: the discovery splits property values at semicolons.
        # (./test sets SDL_AUDIODRIVER=dummy for every test; the sound tests set their own.)
        PROPERTIES ENVIRONMENT "FOGSHOT_ASSETS=${PROJECT_SOURCE_DIR}/assets"
                   ${FOGSHOT_TEST_PROPERTIES} # more test properties, as name-value pairs
        DISCOVERY_TIMEOUT 60)
endfunction()
