# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the release history, paket/changelog (Debian's changelog format, newest entry first), for
# the package, the manual pages and the AppStream metadata. The version itself is set once, in
# project(); the newest entry must name it, so that the history cannot fall behind. Sets:
#   UXA_AUSGABEDATUM   the newest entry's date (YYYY-MM-DD)
#   UXA_ZEITSTEMPEL    its time in seconds since 1970, which dates generated files reproducibly
set(UXA_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UXA_CHANGELOG})

file(STRINGS ${UXA_CHANGELOG} uxa_zeilen ENCODING UTF-8)
set(uxa_versionen)
set(uxa_zeiten)
foreach(zeile IN LISTS uxa_zeilen)
  if(zeile MATCHES "^modellrechner \\(([^)]+)\\) ")
    list(APPEND uxa_versionen ${CMAKE_MATCH_1})
  elseif(zeile MATCHES "^ -- .+>  (.+)$")
    list(APPEND uxa_zeiten "${CMAKE_MATCH_1}")
  endif()
endforeach()

list(LENGTH uxa_versionen uxa_anzahl)
list(LENGTH uxa_zeiten uxa_anzahl_zeiten)
if(uxa_anzahl EQUAL 0 OR NOT uxa_anzahl EQUAL uxa_anzahl_zeiten)
  message(FATAL_ERROR "${UXA_CHANGELOG}: jeder Eintrag braucht Kopfzeile und Schlusszeile")
endif()
list(GET uxa_versionen 0 uxa_neueste)
if(NOT uxa_neueste STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${UXA_CHANGELOG}: der neueste Eintrag ist ${uxa_neueste}, "
                      "das Projekt hat Version ${PROJECT_VERSION}")
endif()

list(GET uxa_zeiten 0 uxa_zeit)
execute_process(COMMAND date -u -d "${uxa_zeit}" +%F OUTPUT_VARIABLE UXA_AUSGABEDATUM
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "${uxa_zeit}" +%s OUTPUT_VARIABLE UXA_ZEITSTEMPEL
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
