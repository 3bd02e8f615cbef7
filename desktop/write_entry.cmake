# Writes and installs the menu entry at install time, when the prefix is
# known. In: SJ_APP_ID, SJ_ENTRY_IN, SJ_ENTRY_OUT, SJ_PROGRAM, SJ_APPLICATIONS.

# The program path as one argument of Exec: quoted when it holds anything
# beyond plain path characters, with the characters special inside quotes
# escaped; then as a string value (backslashes doubled) and with field codes
# kept literal (percent doubled).
set(arg "${SJ_PROGRAM}")
if(NOT arg MATCHES "^[A-Za-z0-9_./+-]+$")
  string(REPLACE "\\" "\\\\" arg "${arg}")
  string(REPLACE "\"" "\\\"" arg "${arg}")
  string(REPLACE "`" "\\`" arg "${arg}")
  string(REPLACE "$" "\\$" arg "${arg}")
  set(arg "\"${arg}\"")
endif()
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "%" "%%" arg "${arg}")
string(REGEX REPLACE "[\r\n]" " " arg "${arg}")
set(SJ_EXEC "${arg}")

configure_file("${SJ_ENTRY_IN}" "${SJ_ENTRY_OUT}" @ONLY)
file(INSTALL "${SJ_ENTRY_OUT}" DESTINATION "${SJ_APPLICATIONS}")
