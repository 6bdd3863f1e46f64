// What one durable answer costs the disk at the least: a page written to a file and flushed
// (fdatasync), as the SQLite store's log is at each commit. One thread, then two flushing the
// same file at once: whether a second flush can run beside the first. The file is made in
// $SEMAILLES_BENCH_DIR (default /tmp), which should be on the disk the store will use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {

class ScratchFile {
  public:
    ScratchFile() {
        const char* dir = std::getenv("SEMAILLES_BENCH_DIR");
        path_ = std::string(dir && *dir ? dir : "/tmp").append("/semailles-flush-bench.XXXXXX");
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0) throw std::runtime_error("cannot make " + path_);
        // Written whole first, so that every measured write overwrites, as a log in use does.
        std::vector<char> page(kPage, 'x');
        for (int i = 0; i < kPages; ++i)
            if (::pwrite(fd_, page.data(), page.size(), static_cast<off_t>(i) * kPage) != kPage)
                throw std::runtime_error("cannot write " + path_);
        ::fsync(fd_);
    }
    ~ScratchFile() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }

    static constexpr int kPage = 4096;
    static constexpr int kPages = 64;

  private:
    std::string path_;
    int fd_ = -1;
};

void BM_WriteAndFlushAPage(benchmark::State& state) {
    static ScratchFile file; // one file for every thread, like the one log of a store
    std::vector<char> page(ScratchFile::kPage, 'y');
    const int first = state.thread_index() * 8;
    int i = 0;
    for (auto _ : state) {
        off_t at = static_cast<off_t>(first + i++ % 8) * ScratchFile::kPage;
        if (::pwrite(file.fd(), page.data(), page.size(), at) != ScratchFile::kPage || ::fdatasync(file.fd()) != 0) {
            state.SkipWithError("write or flush failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteAndFlushAPage)->Threads(1)->Threads(2)->UseRealTime();

} // namespace
