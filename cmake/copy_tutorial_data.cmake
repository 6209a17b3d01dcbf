# Copies the tutorial recordings of the source tree (data/tuto1.dat ..
# tuto3.dat) into the data folder beside the program, each only when that
# folder holds no file of its name yet, or holds the copy made here before
# (known by its digest in RECORD), which a newer recording replaces. Any
# other file of that name is the player's own and stays. The game finds file
# names regardless of letter case, so this does too: a player's
# data/TUTO1.DAT stays and is the one played.
#
#   cmake -DSOURCE=<source data folder> -DDEST=<folder of the program>
#         -DRECORD=<file listing the copies made> -P copy_tutorial_data.cmake

# The entry of `dir` named `name` in any letter case, or "" when none.
function(find_name_any_case dir name out)
  set(${out} "" PARENT_SCOPE)
  if(NOT IS_DIRECTORY "${dir}")
    return()
  endif()
  file(GLOB entries RELATIVE "${dir}" "${dir}/*")
  string(TOLOWER "${name}" wanted)
  foreach(entry IN LISTS entries)
    string(TOLOWER "${entry}" lowered)
    if(lowered STREQUAL wanted)
      set(${out} "${entry}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

find_name_any_case("${DEST}" "data" data_name)
if(data_name STREQUAL "")
  set(data_name "data")
endif()
set(data_dir "${DEST}/${data_name}")

# Lines "<name> <md5>" of the copies made.
set(copies "")
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" copies)
endif()

set(record_lines "")
foreach(name tuto1.dat tuto2.dat tuto3.dat)
  file(MD5 "${SOURCE}/${name}" wanted)
  find_name_any_case("${data_dir}" "${name}" present)
  set(ours FALSE)
  if(NOT present STREQUAL "")
    file(MD5 "${data_dir}/${present}" held)
    list(FIND copies "${present} ${held}" index)
    if(NOT index EQUAL -1)
      set(ours TRUE)
    endif()
  endif()
  if(present STREQUAL "" OR (ours AND NOT held STREQUAL wanted))
    if(NOT present STREQUAL "")
      file(REMOVE "${data_dir}/${present}")
    endif()
    file(COPY "${SOURCE}/${name}" DESTINATION "${data_dir}")
    string(APPEND record_lines "${name} ${wanted}\n")
  elseif(ours)
    string(APPEND record_lines "${present} ${held}\n")
  endif()
endforeach()
file(WRITE "${RECORD}" "${record_lines}")
