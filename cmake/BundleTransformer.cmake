# Builds the program transformer's bundle: our transformer (resources/vm/transformer.js) followed
# by the acorn parser from the web packages that scripts/setup installs (run by the build with
# -DPACKAGE=<node_modules/acorn> -DSOURCE=<transformer.js> -DDESTINATION=<transformer.bundle.js>).
# The bundle is written only when it changes and is never committed: updating acorn is a change
# of its version in scripts/npm/package.json.
if(NOT EXISTS "${PACKAGE}/dist/acorn.js" OR NOT EXISTS "${PACKAGE}/package.json")
  message(FATAL_ERROR "acorn, which the program transformer needs, is not installed at ${PACKAGE}. "
                      "Run ./scripts/setup (its web-package step, ./scripts/setup-npm) and build again.")
endif()
file(READ "${PACKAGE}/package.json" manifest)
string(JSON version GET "${manifest}" version)
file(READ "${SOURCE}" transformer)
file(READ "${PACKAGE}/dist/acorn.js" parser)
set(bundle "${transformer}
// acorn ${version}, a JavaScript parser (MIT License; its licence text is in the application's
// acknowledgements), appended by the build unchanged from the npm package's dist/acorn.js.
${parser}")
file(WRITE "${DESTINATION}.new" "${bundle}")
file(COPY_FILE "${DESTINATION}.new" "${DESTINATION}" ONLY_IF_DIFFERENT)
file(REMOVE "${DESTINATION}.new")
