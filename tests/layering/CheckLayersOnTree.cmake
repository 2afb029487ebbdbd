# The layering check on a small tree of its own, where two low folders reach up in every form
# an include takes: each such include must be named, and none of those the folders may make.
# Run as: cmake -DCHECK=<CheckLayers.cmake> -DTREE=<this folder>/tree -P CheckLayersOnTree.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${TREE}
                        "-DLAYERS=src/low=src/low|src/high=src/high,src/low|client/net=client/net,src/low"
                        -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
set(faults "")
if(result EQUAL 0)
    string(APPEND faults "\n  the check passed a tree whose folders reach up")
endif()

# Each file of the tree that reaches up, with the folder it reaches.
set(reaches
    "src/low/Quoted.cpp: #include \"high/High.h\" (a header of src/high:"
    "src/low/Relative.cpp: #include \"../high/High.h\" (a header of src/high:"
    "src/low/Angled.cpp: #include <high/High.h> (a header of src/high:"
    "src/low/Spaced.cpp:   #  include \"high/High.h\" (a header of src/high:"
    "src/low/Program.cpp: #include \"Program.h\" (a header of src:"
    "src/low/Unwritten.cpp: #include \"high/NotYet.h\" (a header of src/high:"
    "client/net/Reaches.cpp: #include \"high/High.h\" (a header of src/high:"
    "client/net/Program.cpp: #include \"Top.h\" (a header of client:")
foreach(reach IN LISTS reaches)
    string(FIND "${said}" "${reach}" at)
    if(at EQUAL -1)
        string(APPEND faults "\n  not named: ${reach}")
    endif()
endforeach()
string(REGEX MATCHALL "\\.cpp: " named "${said}")
list(LENGTH named named)
list(LENGTH reaches expected)
if(NOT named EQUAL expected)
    string(APPEND faults "\n  ${named} includes named, where ${expected} reach up")
endif()
if(faults)
    message(FATAL_ERROR "The layering check misjudged its test tree:${faults}\nIt said:\n${said}")
endif()
