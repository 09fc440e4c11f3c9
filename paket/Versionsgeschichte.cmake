# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the release history, paket/changelog (Debian's changelog format, newest entry first), for
# the package, the manual pages and the AppStream metadata. The version itself is set once, in
# project(); the newest entry must name it, so that the history cannot fall behind. Sets:
#   UXA_ZEITSTEMPEL    its time in seconds since 1970, which dates generated files reproducibly
#   UXA_RELEASES_XML   every entry as an AppStream <release>, its items as a list
set(UXA_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UXA_CHANGELOG})

# Ends the item being read: appends it, as XML text, to the entry's list.
macro(uxa_punkt_ende)
  if(NOT punkt STREQUAL "")
    string(REPLACE "&" "&amp;" punkt "${punkt}")
    string(REPLACE "<" "&lt;" punkt "${punkt}")
    string(REPLACE ">" "&gt;" punkt "${punkt}")
    string(APPEND punkte "          <li>${punkt}</li>\n")
    set(punkt "")
  endif()
endmacro()

function(uxa_lies_versionsgeschichte)
  file(STRINGS ${UXA_CHANGELOG} zeilen ENCODING UTF-8)
  set(releases "")
  set(versionen)
  set(version "")
  set(punkte "")
  set(punkt "")
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "^modellrechner \\(([^)]+)\\) ")
      set(version ${CMAKE_MATCH_1})
      list(APPEND versionen ${version})
    elseif(zeile MATCHES "^  \\* (.+)$")
      uxa_punkt_ende()
      set(punkt "${CMAKE_MATCH_1}")
    elseif(zeile MATCHES "^    (.+)$")
      string(APPEND punkt " ${CMAKE_MATCH_1}")
    elseif(zeile MATCHES "^ -- .+>  (.+)$" AND NOT version STREQUAL "")
      uxa_punkt_ende()
      set(zeit "${CMAKE_MATCH_1}")
      execute_process(COMMAND date -u -d "${zeit}" +%F OUTPUT_VARIABLE datum
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      if(releases STREQUAL "")
        execute_process(COMMAND date -u -d "${zeit}" +%s OUTPUT_VARIABLE zeitstempel
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(UXA_ZEITSTEMPEL ${zeitstempel} PARENT_SCOPE)
      endif()
      string(APPEND releases
             "    <release version=\"${version}\" date=\"${datum}\">\n"
             "      <description>\n        <ul>\n${punkte}        </ul>\n      </description>\n"
             "    </release>\n")
      set(version "")
      set(punkte "")
    endif()
  endforeach()

  if(NOT versionen OR NOT version STREQUAL "")
    message(FATAL_ERROR "${UXA_CHANGELOG}: jeder Eintrag braucht Kopfzeile und Schlusszeile")
  endif()
  list(GET versionen 0 neueste)
  if(NOT neueste STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${UXA_CHANGELOG}: der neueste Eintrag ist ${neueste}, "
                        "das Projekt hat Version ${PROJECT_VERSION}")
  endif()
  string(STRIP "${releases}" releases)
  set(UXA_RELEASES_XML "${releases}" PARENT_SCOPE)
endfunction()
uxa_lies_versionsgeschichte()
