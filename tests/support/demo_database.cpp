/*
 * Builds the demo database only once per process, as a template made with the cheapest password
 * hash cost, and hands each caller a new numbered copy. Every file lives under one temporary root
 * that is created on first use and removed with all its contents when the process ends.
 */
#include "tests/support/demo_database.h"

#include "db/engine/demo.h"
#include "db/engine/engine.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {
struct TempRoot {
    fs::path path;
    TempRoot()
    {
        std::string pattern = (fs::temp_directory_path() / "estacao-test-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, hence the mutable buffer; if it fails, a folder
        // named by the process id is used, and create_directories makes sure it exists.
        if (char *p = mkdtemp(pattern.data()))
            path = p;
        else
            path = fs::temp_directory_path() / ("estacao-test-" + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~TempRoot()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TempRoot &root()
{
    // A function-local static is built on first use and destroyed at exit, when its destructor
    // deletes the folder and ignores errors.
    static TempRoot r;
    return r;
}
} // namespace

std::string tempDir()
{
    return root().path.string();
}

std::string freshDemoDatabase()
{
    static std::once_flag once;
    static fs::path templ;
    std::call_once(once, [] {
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        templ = root().path / "demo-template.db";
        engine::demo::createDemoDatabase(templ.string(), true);
    });
    // The atomic counter gives each copy a distinct name even across threads, for example
    // demo-1.db and then demo-2.db.
    static std::atomic<int> counter{0};
    fs::path copy = root().path / ("demo-" + std::to_string(++counter) + ".db");
    fs::copy_file(templ, copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

} // namespace testsupport
