# Every name the README's "Trying it" sections quote ("Quick Start", "Connect To Robot", ...) must
# be one of the application's texts: a key of the English string table or a quoted literal of the
# application's sources. A screen renamed without the README would leave a new user looking for
# a button that is not there.
#   cmake -DSOURCE_DIR=<repository> -P CheckReadmeScreenNames.cmake
file(READ "${SOURCE_DIR}/README.md" readme)
# Each section runs from its heading to the next one of its level (the newline before a heading
# is left to it, so that a section right after another is found too).
string(REGEX MATCHALL "## Trying it[^\n]*\n([^#]|#[^#]|##[^ ])*" sections "${readme}")
if(NOT sections)
  message(FATAL_ERROR "The README has no \"Trying it\" section.")
endif()
string(REGEX REPLACE "\n```[^`]*```" "" prose "${sections}")
string(REGEX MATCHALL "\"[^\"\n]+\"" quoted "${prose}")
list(REMOVE_DUPLICATES quoted)

# Each text is searched only for the names not found yet, and the search ends when none is left:
# gathering every source into one string first costs minutes.
set(missing "${quoted}")
function(kq_drop_found text)
  set(left "")
  foreach(name IN LISTS missing)
    string(FIND "${text}" "${name}" at)
    if(at EQUAL -1)
      list(APPEND left "${name}")
    endif()
  endforeach()
  set(missing "${left}" PARENT_SCOPE)
endfunction()
file(READ "${SOURCE_DIR}/resources/trov-resources.bundle/strings/en.json" texts)
kq_drop_found("${texts}")
file(GLOB_RECURSE sources "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h")
foreach(source IN LISTS sources)
  if(NOT missing)
    break()
  endif()
  file(READ "${source}" content)
  kq_drop_found("${content}")
endforeach()
list(LENGTH quoted checked)
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  message(FATAL_ERROR "The README quotes names the application does not have: ${missing}")
endif()
message(STATUS "README screen names: all ${checked} are among the application's texts")
