# A plug-in module keeps the host's file name: no "lib" prefix, e.g. KXBmb_2020_x64.so.
function(kalvex_module target)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()
