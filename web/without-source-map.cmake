# SPDX-License-Identifier: MIT
# Copies the script FROM to TO without the line that names its source map,
# which the site does not hold.
#     cmake -DFROM=xterm.js -DTO=site/xterm.js -P without-source-map.cmake
file(READ "${FROM}" script)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*\n?$" "\n" script "${script}")
file(WRITE "${TO}" "${script}")
