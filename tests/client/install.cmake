# Installs the clients' npm packages into DIR (the build folder's copy of this folder) with
# `npm ci`, unless they are already there for this lock file. Fails clearly, and within its
# time limit, when the registry cannot be reached.
#   cmake -DNPM=... -DSOURCE=... -DDIR=... -P install.cmake
file(MAKE_DIRECTORY ${DIR})
file(GLOB scripts RELATIVE ${SOURCE} ${SOURCE}/*.js)
foreach(name package.json package-lock.json ${scripts})
  configure_file(${SOURCE}/${name} ${DIR}/${name} COPYONLY)
endforeach()

set(stamp ${DIR}/node_modules/.orvex-installed)
file(SHA256 ${DIR}/package-lock.json lock_hash)
if(EXISTS ${stamp})
  file(READ ${stamp} installed_hash)
  if(installed_hash STREQUAL lock_hash)
    return()
  endif()
endif()

if(NOT NPM)
  message(FATAL_ERROR "npm was not found; install Node.js and npm (scripts/install-deps) to run the client tests")
endif()
execute_process(
  COMMAND ${NPM} ci --no-audit --no-fund --fetch-retries=1 --fetch-timeout=20000
  WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 90)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm could not install the client packages (is the npm registry reachable?): ${result}\n${output}")
endif()
file(WRITE ${stamp} ${lock_hash})
