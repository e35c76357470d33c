# kq_mirror_resources(<source folder> <build folder> MADE <path>...): the build's resources folder.
# Each of the source's files is linked into folders of the build's own, so that what the build
# makes for the resources (the MADE paths, relative to the folder: the transformer's bundle,
# Blockly) goes beside them in the build folder and the source tree is only ever read; a MADE
# path is never linked, even where an older build left it in the source tree. The folder is
# remade whenever a file is added to or removed from the source's.
function(kq_mirror_resources source destination)
  cmake_parse_arguments(A "" "" "MADE" ${ARGN})
  # A build folder of an earlier version holds one link to the source's whole folder instead:
  # only that link goes, never what it points at.
  if(IS_SYMLINK ${destination})
    file(REMOVE ${destination})
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
  # A file gone from the source's folder takes its link with it.
  file(GLOB_RECURSE linked RELATIVE ${destination} ${destination}/*)
  foreach(file IN LISTS linked)
    if(IS_SYMLINK ${destination}/${file} AND NOT file IN_LIST files)
      file(REMOVE ${destination}/${file})
    endif()
  endforeach()
  foreach(file IN LISTS files)
    set(made FALSE)
    foreach(path IN LISTS A_MADE)
      string(FIND "${file}/" "${path}/" at)
      if(at EQUAL 0)
        set(made TRUE)
      endif()
    endforeach()
    if(NOT made)
      get_filename_component(folder ${destination}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${source}/${file} ${destination}/${file} SYMBOLIC)
    endif()
  endforeach()
endfunction()
