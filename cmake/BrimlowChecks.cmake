# Builds that look for faults the ordinary build does not show.
#
# BRIMLOW_SANITIZE: everything (program, chat client, tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding ends the program that made it, so a finding fails
# the test that ran it.
# BRIMLOW_FUZZ: the fuzz targets of fuzz/, with libFuzzer; needs clang, and brings the two
# sanitizers with it so a fuzz run also catches what does not crash on its own.
option(BRIMLOW_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BRIMLOW_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)

if(BRIMLOW_SANITIZE OR BRIMLOW_FUZZ)
    set(brimlow_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(brimlow_settings INTERFACE ${brimlow_sanitizers})
    target_link_options(brimlow_settings INTERFACE ${brimlow_sanitizers})
endif()

if(BRIMLOW_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "BRIMLOW_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage feedback for all of Brimlow's code, not only the targets' own files.
    target_compile_options(brimlow_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()
