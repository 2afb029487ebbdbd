# One library per folder of src/, each linking only the folders beneath it, so that a folder
# that reaches up to one above it fails to link (and the layering test names the include).
#
#   brimlow_add_layer(<folder> [<lower folder>...] [QT <Qt component>...])
#
# defines brimlow_<folder> from every .cpp and .h in src/<folder>. A folder without sources yet
# gets an interface target, so that the first file dropped into it builds with no CMake change.
function(brimlow_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "QT")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp
                                        ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
    set(target brimlow_${name})
    set(links brimlow_settings)
    foreach(lower IN LISTS layer_UNPARSED_ARGUMENTS)
        list(APPEND links brimlow_${lower})
    endforeach()
    foreach(component IN LISTS layer_QT)
        list(APPEND links Qt6::${component})
    endforeach()
    if(sources MATCHES "\\.cpp")
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${links})
    else()
        add_library(${target} INTERFACE ${sources})
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${links})
    endif()
    # What the layering test allows this folder to include: itself and its lower folders.
    list(JOIN layer_UNPARSED_ARGUMENTS "," lower_folders)
    set_property(GLOBAL APPEND PROPERTY BRIMLOW_LAYERS "${name}=${name},${lower_folders}")
endfunction()
