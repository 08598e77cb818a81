#pragma once

// Fresh demo databases for tests. The first call in a process creates a
// template with engine::demo::createDemoDatabase; every call returns the path
// of a new copy of it in a temporary folder that lives until the process ends.

#include <string>

namespace testsupport {

std::string freshDemoDatabase();

// A temporary folder for this test process (removed at exit).
std::string tempDir();

} // namespace testsupport
