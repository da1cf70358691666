cmake_minimum_required(VERSION 3.25)

# Removes from the cooked content directory every file the build no longer
# produces (the manifest lists the ones it does), then empty directories.
#   cmake -DCONTENT_DIR=<cooked dir> -DMANIFEST=<list of files> -P prune_content.cmake

if(NOT CONTENT_DIR OR NOT MANIFEST)
  message(FATAL_ERROR "prune_content.cmake needs -DCONTENT_DIR=... and -DMANIFEST=...")
endif()
if(NOT IS_DIRECTORY "${CONTENT_DIR}")
  return()
endif()

file(STRINGS "${MANIFEST}" expected)
file(GLOB_RECURSE present LIST_DIRECTORIES false "${CONTENT_DIR}/*")
foreach(file IN LISTS present)
  if(NOT file IN_LIST expected)
    file(RELATIVE_PATH shown "${CONTENT_DIR}" "${file}")
    message(STATUS "Removing stale content ${shown}")
    file(REMOVE "${file}")
  endif()
endforeach()

# Deepest directories first, so emptied parents go too.
file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${CONTENT_DIR}/*")
list(SORT dirs)
list(REVERSE dirs)
foreach(dir IN LISTS dirs)
  if(IS_DIRECTORY "${dir}")
    file(GLOB entries "${dir}/*" "${dir}/.*")
    if(NOT entries)
      file(REMOVE_RECURSE "${dir}")
    endif()
  endif()
endforeach()
