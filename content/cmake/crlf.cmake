# Writes IN to OUT with every line ending in CR LF: the game ends a line at a carriage return
# and skips the line feed after it. Sources keep plain LF; CR LF in a source stays CR LF.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
