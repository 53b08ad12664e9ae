# SPDX-License-Identifier: MIT
# Writes FILE.sha256 beside FILE, as `sha256sum -c` reads it and as CPack
# writes one beside each package.
#     cmake -DFILE=zamieniacz-1.2.0.tar.gz -P write-checksum.cmake
file(SHA256 "${FILE}" checksum)
get_filename_component(name "${FILE}" NAME)
file(WRITE "${FILE}.sha256" "${checksum}  ${name}\n")
