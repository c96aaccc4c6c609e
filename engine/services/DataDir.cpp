/*
 * Picks the data directory from a list of sources and proves that it can be used. ResolveDataDir
 * only builds a path and touches nothing on disk; PrepareDataDir then creates it and tests it by
 * writing a small file.
 */
#include "engine/services/DataDir.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

fs::path ResolveDataDir(const std::optional<std::string>& commandLineValue)
{
    if (commandLineValue && !commandLineValue->empty()) return fs::path(*commandLineValue);
    // Used exactly as given, whereas the XDG and HOME choices get a "strata" folder appended:
    // /data becomes /data/strata.
    if (auto dir = Environment("STRATA_DATA_DIR")) return fs::path(*dir);
    // Relative XDG paths are invalid by the base-directory convention and are ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "strata";
    if (auto home = Environment("HOME")) return fs::path(*home) / ".local" / "share" / "strata";
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    return ec ? fs::path(".strata") : current / ".strata";
}

std::optional<std::string> PrepareDataDir(const fs::path& dir)
{
    std::error_code ec;
    // A directory that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        return fmt::format("cannot create data directory {}: {}", dir.string(),
                           ec ? ec.message() : "a file of that name is in the way");

    // The process id keeps two running instances from deleting each other's probe.
    const fs::path probe = dir / fmt::format(".write-probe-{}", ::getpid());
    bool writable = false;
    {
        std::ofstream file(probe, std::ios::out | std::ios::trunc);
        file << "probe\n";
        // The text would otherwise sit in the stream's buffer, and a failed write, such as on a
        // full disk, would go unseen by good().
        file.flush();
        writable = file.good();
    }
    fs::remove(probe, ec);
    if (!writable) return fmt::format("data directory {} is not writable", dir.string());
    return std::nullopt;
}
