#pragma once

#include <QString>

namespace kuldar::test {

// Where the suite's managed configuration file goes (its folder may not exist yet).
QString managedConfigurationFile();

}  // namespace kuldar::test
