# After each link of the page: makes dist/ as a web host serves it.
#   cmake -DSTAGE=... -DDIST=... -DTEMPLATE=... -DSOURCE=... -DICONS=... [-DBROTLI=...] -P FinishDist.cmake
#
# The program's two files take names that carry a hash of both, so that a browser never mixes an
# old tolvane.js with a new tolvane.wasm and may keep them for ever; index.html, the service worker
# and the manifest keep their names and are asked for afresh. Every file also lies compressed
# beside itself (.gz, and .br with Debian's brotli) for any static host to send as it is.
foreach(variable IN ITEMS STAGE DIST TEMPLATE SOURCE ICONS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "FinishDist.cmake needs -D${variable}=...")
  endif()
endforeach()

# The page's start and its look are files of their own (a strict host allows no inline script or
# style), versioned with the program. The games' pictures and the sounds, fetched once the
# launcher shows, are named by their own hashes, so that a new program with the same pictures
# keeps them where the browser has them.
file(SHA256 "${STAGE}/tolvane.js" js_hash)
file(SHA256 "${STAGE}/tolvane.wasm" wasm_hash)
file(SHA256 "${SOURCE}/boot.js" boot_hash)
file(SHA256 "${SOURCE}/page.css" css_hash)
file(SHA256 "${STAGE}/pictures.tar" pictures_hash)
file(SHA256 "${STAGE}/sounds.tar" sounds_hash)
string(SHA256 version "${js_hash}${wasm_hash}${boot_hash}${css_hash}${pictures_hash}${sounds_hash}")
string(SUBSTRING "${version}" 0 12 version)
string(SUBSTRING "${pictures_hash}" 0 12 pictures_hash)
string(SUBSTRING "${sounds_hash}" 0 12 sounds_hash)
set(js "tolvane-${version}.js")
set(wasm "tolvane-${version}.wasm")
set(boot "boot-${version}.js")
set(css "page-${version}.css")
set(pictures "pictures-${pictures_hash}.tar")
set(sounds "sounds-${sounds_hash}.tar")
file(SIZE "${STAGE}/tolvane.wasm" wasm_bytes)
file(SIZE "${STAGE}/pictures.tar" pictures_bytes)
file(SIZE "${STAGE}/sounds.tar" sounds_bytes)

file(REMOVE_RECURSE "${DIST}")
file(MAKE_DIRECTORY "${DIST}")
file(COPY_FILE "${STAGE}/tolvane.js" "${DIST}/${js}")
file(COPY_FILE "${STAGE}/tolvane.wasm" "${DIST}/${wasm}")
file(COPY_FILE "${STAGE}/pictures.tar" "${DIST}/${pictures}")
file(COPY_FILE "${STAGE}/sounds.tar" "${DIST}/${sounds}")
file(COPY_FILE "${SOURCE}/manifest.webmanifest" "${DIST}/manifest.webmanifest")
set(icons tolvane.svg tolvane-48.png tolvane-192.png tolvane-512.png)
foreach(icon IN LISTS icons)
  file(COPY_FILE "${ICONS}/${icon}" "${DIST}/${icon}")
endforeach()

file(COPY_FILE "${SOURCE}/page.css" "${DIST}/${css}")
file(READ "${SOURCE}/boot.js" start)
string(REPLACE "%WASM_BYTES%" "${wasm_bytes}" start "${start}")
string(REPLACE "%WASM_FILE%" "${wasm}" start "${start}")
string(REPLACE "%JS_FILE%" "${js}" start "${start}")
string(REPLACE "%PICTURES_FILE%" "${pictures}" start "${start}")
string(REPLACE "%PICTURES_BYTES%" "${pictures_bytes}" start "${start}")
string(REPLACE "%SOUNDS_FILE%" "${sounds}" start "${start}")
string(REPLACE "%SOUNDS_BYTES%" "${sounds_bytes}" start "${start}")
file(WRITE "${DIST}/${boot}" "${start}")
file(READ "${TEMPLATE}" page)
string(REPLACE "%BOOT_FILE%" "${boot}" page "${page}")
string(REPLACE "%CSS_FILE%" "${css}" page "${page}")
file(WRITE "${DIST}/index.html" "${page}")

# The service worker keeps every file of this version, the page itself under its folder's name.
set(kept "'./'")
foreach(file IN ITEMS ${js} ${wasm} ${boot} ${css} ${pictures} ${sounds} manifest.webmanifest ${icons})
  string(APPEND kept ", './${file}'")
endforeach()
file(READ "${SOURCE}/sw.js" worker)
string(REPLACE "%VERSION%" "${version}" worker "${worker}")
string(REPLACE "%FILES%" "${kept}" worker "${worker}")
file(WRITE "${DIST}/sw.js" "${worker}")

file(GLOB files RELATIVE "${DIST}" "${DIST}/*")
foreach(file IN LISTS files)
  if(file MATCHES "\\.png$")
    continue() # compressed already
  endif()
  file(ARCHIVE_CREATE OUTPUT "${DIST}/${file}.gz" PATHS "${DIST}/${file}" FORMAT raw COMPRESSION GZip
       COMPRESSION_LEVEL 9 MTIME 0)
  if(BROTLI)
    execute_process(COMMAND "${BROTLI}" --best --keep --force --output=${DIST}/${file}.br "${DIST}/${file}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
  endif()
endforeach()
