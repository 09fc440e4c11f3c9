# SPDX-License-Identifier: GPL-3.0-or-later
# Compresses a file the way Debian wants manual pages and changelogs: gzip -9n, without the file's
# name and time, so that the same input always gives the same bytes. With SCDOC given, the input
# is a manual page's scdoc source and is turned into troff first, dated ZEITSTEMPEL (seconds
# since 1970) instead of today.
#   cmake -DGZIP=… -DQUELLE=… -DZIEL=….gz [-DSCDOC=… -DZEITSTEMPEL=…] -P packe.cmake
set(eingabe ${QUELLE})
if(SCDOC)
  set(ENV{SOURCE_DATE_EPOCH} ${ZEITSTEMPEL})
  execute_process(COMMAND ${SCDOC} INPUT_FILE ${QUELLE} OUTPUT_VARIABLE troff
                  RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "${QUELLE}: scdoc endet mit ${ergebnis}")
  endif()
  # scdoc turns hyphenation off before the title, whose macro turns it on again; the English rules
  # would then split German words and file names at the line ends. The page stays unhyphenated.
  string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.nh\n" troff "${troff}")
  set(eingabe ${ZIEL}.troff)
  file(WRITE ${eingabe} "${troff}")
endif()
execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${eingabe} OUTPUT_FILE ${ZIEL} RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  file(REMOVE ${ZIEL})
  message(FATAL_ERROR "${eingabe}: gzip endet mit ${ergebnis}")
endif()
