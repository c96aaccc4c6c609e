/*
 * Gives a test its own scratch directory for the lifetime of one object, plus helpers that write
 * and read whole files as raw bytes. The constructor creates the directory and the destructor
 * deletes it, so the object must outlive whatever uses its path.
 */
#pragma once
// A uniquely named directory under the system temporary directory, removed with its contents.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

class TempDir {
public:
    TempDir()
    {
        static std::atomic<int> counter{0};
        std::random_device random;
        // Process id and counter keep running processes and the objects within one apart; the
        // random number guards against leftovers of an earlier process with the same id.
        path_ = std::filesystem::temp_directory_path() /
                ("strata-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // Error codes instead of exceptions, since one leaving a destructor would end the program.
        std::error_code ec;
        // Tests may leave read-only folders behind; open them up so that removal succeeds.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
