# Delay-loaded system DLLs for the Windows build. A DLL imported the usual way
# is looked for at start-up in the program's own folder first, and Wine reads
# that whole folder for each name it does not find there: a folder of many
# entries held the dialog back by seconds. The DLLs named here load when
# their first function is called, from the system folder only (see
# src/platform/win32/delay_load_hook.cpp).
#
# Each delay-import library is made from the full list of the DLL's functions
# in mingw's own import library, so any of them called later is delayed too.
find_program(ORVIK_NM NAMES x86_64-w64-mingw32-nm REQUIRED)
find_program(ORVIK_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)

# orvik_delay_import(<variable> <library>): makes the delay library for
# -l<library> (whose DLL is <library>.dll) and stores its path in <variable>.
function(orvik_delay_import variable library)
  find_library(import_library_${library} NAMES lib${library}.a REQUIRED)
  set(import_library ${import_library_${library}})
  set(def ${CMAKE_BINARY_DIR}/delay/${library}.def)
  set(output ${CMAKE_BINARY_DIR}/delay/libdelay${library}.a)
  if(NOT EXISTS ${output} OR ${import_library} IS_NEWER_THAN ${output}
     OR ${CMAKE_CURRENT_FUNCTION_LIST_FILE} IS_NEWER_THAN ${output})
    execute_process(COMMAND ${ORVIK_NM} --defined-only ${import_library}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # Functions have a code thunk (T) beside their import slot; data has
    # only the slot and cannot be delay-loaded.
    string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z_][A-Za-z0-9_@]*" thunks "${symbols}")
    set(names)
    foreach(thunk IN LISTS thunks)
      string(REGEX REPLACE "^[0-9a-f]+ T " "" name "${thunk}")
      if(NOT name MATCHES "^(__|_head_|_IMPORT_DESCRIPTOR)")
        list(APPEND names ${name})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(JOIN names "\n" exports)
    file(WRITE ${def} "LIBRARY ${library}.dll\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${ORVIK_DLLTOOL} --input-def ${def} --output-delaylib ${output}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${variable} ${output} PARENT_SCOPE)
endfunction()
