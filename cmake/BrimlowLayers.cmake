# One library per folder, each linking only the folders beneath it, so that a folder that
# reaches up to one above it fails to link (and the layering test names the include).
#
#   brimlow_add_layer(<folder> [<lower folder>...] [QT <Qt component>...]
#                     [IN <tree>] [PREFIX <target prefix>])
#
# defines <prefix><folder> (brimlow_<folder> by default) from every .cpp and .h in
# <tree>/<folder> (src/ by default). A lower folder is one of the same tree when it has a
# target there, else one of src/. Includes name a header from its tree: "text/Codepage.h".
# A folder without sources yet gets an interface target, so that the first file dropped into
# it builds with no CMake change.
function(brimlow_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "IN;PREFIX" "QT")
    if(NOT layer_IN)
        set(layer_IN src)
    endif()
    if(NOT layer_PREFIX)
        set(layer_PREFIX brimlow_)
    endif()
    set(tree ${CMAKE_SOURCE_DIR}/${layer_IN})
    file(GLOB sources CONFIGURE_DEPENDS ${tree}/${name}/*.cpp ${tree}/${name}/*.h)
    set(target ${layer_PREFIX}${name})
    set(links brimlow_settings)
    # What the layering test allows this folder to include: itself and its lower folders, each
    # named with its tree.
    set(allowed ${layer_IN}/${name})
    foreach(lower IN LISTS layer_UNPARSED_ARGUMENTS)
        if(TARGET ${layer_PREFIX}${lower})
            list(APPEND links ${layer_PREFIX}${lower})
            list(APPEND allowed ${layer_IN}/${lower})
        else()
            list(APPEND links brimlow_${lower})
            list(APPEND allowed src/${lower})
        endif()
    endforeach()
    foreach(component IN LISTS layer_QT)
        list(APPEND links Qt6::${component})
    endforeach()
    if(sources MATCHES "\\.cpp")
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${tree})
        target_link_libraries(${target} PUBLIC ${links})
    else()
        add_library(${target} INTERFACE ${sources})
        target_include_directories(${target} INTERFACE ${tree})
        target_link_libraries(${target} INTERFACE ${links})
    endif()
    list(JOIN allowed "," allowed)
    set_property(GLOBAL APPEND PROPERTY BRIMLOW_LAYERS "${layer_IN}/${name}=${allowed}")
endfunction()
