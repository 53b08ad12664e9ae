# SPDX-License-Identifier: MIT
# Writes the service worker and digest.txt for the site's files as built:
# the digest names the worker's cache, so that a build with any file changed
# is a new cache, whatever its version and its files' dates say.
#     cmake -DSITE=site -DFILES="a;b" -DTEMPLATE=sw.js.in -P service-worker.cmake
set(listing "")
foreach(name IN LISTS FILES)
    file(SHA256 "${SITE}/${name}" file_digest)
    string(APPEND listing "${name} ${file_digest}\n")
endforeach()
# The worker keeps itself too.
set(cached ${FILES} sw.js)
list(SORT cached)
set(site_files_js "")
foreach(name IN LISTS cached)
    string(APPEND site_files_js ", '${name}'")
endforeach()
string(SHA256 site_digest "${listing}")
string(SUBSTRING "${site_digest}" 0 16 site_digest)
string(REGEX REPLACE "^, " "" site_files_js "${site_files_js}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
file(WRITE "${SITE}/digest.txt" "${site_digest}\n")
