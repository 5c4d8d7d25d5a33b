# The shipped level files are what the level tool writes from its description: run it into a
# fresh folder and compare the two trees.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/level ${OUT}/level2)
execute_process(COMMAND ${TOOL} ${DESC} ${OUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "levelgen failed: ${written}")
endif()
foreach(dir level level2)
  execute_process(COMMAND diff -r ${OUT}/${dir} ${ASSETS}/${dir} RESULT_VARIABLE same OUTPUT_VARIABLE changes)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "assets/${dir} differs from what levelgen writes; regenerate with\n"
                        "  levelgen tools/levelgen/levels.desc assets\n${changes}")
  endif()
endforeach()
