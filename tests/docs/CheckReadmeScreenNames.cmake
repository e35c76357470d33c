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

file(READ "${SOURCE_DIR}/resources/trov-resources.bundle/strings/en.json" texts)
file(GLOB_RECURSE sources "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h")
foreach(source IN LISTS sources)
  file(READ "${source}" content)
  string(APPEND texts "${content}")
endforeach()

set(missing "")
foreach(name IN LISTS quoted)
  string(FIND "${texts}" "${name}" at)
  if(at EQUAL -1)
    list(APPEND missing "${name}")
  endif()
endforeach()
list(LENGTH quoted checked)
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  message(FATAL_ERROR "The README quotes names the application does not have: ${missing}")
endif()
message(STATUS "README screen names: all ${checked} are among the application's texts")
