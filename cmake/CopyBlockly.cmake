# Copies Blockly from the web packages that scripts/setup installs into the editor page's folder of
# the resources (run by the build with -DPACKAGE=<node_modules/blockly> -DDESTINATION=<folder>).
# Only the browser files the page loads go; they are never committed.
if(NOT EXISTS "${PACKAGE}/blockly_compressed.js")
  message(FATAL_ERROR "Blockly, which the Blocks canvas needs, is not installed at ${PACKAGE}. "
                      "Run ./scripts/setup (its web-package step, ./scripts/setup-npm) and build again.")
endif()
foreach(script blockly_compressed.js blocks_compressed.js javascript_compressed.js msg/en.js)
  configure_file("${PACKAGE}/${script}" "${DESTINATION}/${script}" COPYONLY)
endforeach()
file(COPY "${PACKAGE}/media/" DESTINATION "${DESTINATION}/media")
