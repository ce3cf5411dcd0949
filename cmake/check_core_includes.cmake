# Fails when a file of the portable core includes a platform header or a
# platform folder of ours. Run with -DROOT=<source dir> -DFOLDERS=a;b;...
# (each folder is scanned without its subfolders) [-DEXTRA=<folder>].
set(forbidden_system "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt[A-Za-z]*/|curl/|windows\\.h|winsock|wininet|richedit)")
set(forbidden_ours "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/(qt|win32|curl|wininet)/")

set(bad)
foreach(folder ${FOLDERS})
  file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "${forbidden_system}" OR line MATCHES "${forbidden_ours}")
        file(RELATIVE_PATH shown ${ROOT} ${file})
        list(APPEND bad "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " listed)
  message(FATAL_ERROR "The portable core includes a platform header:\n  ${listed}")
endif()
