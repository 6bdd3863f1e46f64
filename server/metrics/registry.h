#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace semailles::metrics {

class Counter {
public:
    void add(std::uint64_t n = 1) { value_.fetch_add(n, std::memory_order_relaxed); }
    std::uint64_t value() const { return value_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> value_{0};
};

// Observations in seconds, counted into cumulative buckets as Prometheus reads them.
class Histogram {
public:
    explicit Histogram(std::vector<double> bounds);
    void observe(double seconds);
    struct Reading {
        std::vector<std::uint64_t> cumulative; // one a bound, then +Inf
        double sum = 0;
    };
    Reading read() const;
    const std::vector<double>& bounds() const { return bounds_; }

private:
    const std::vector<double> bounds_;
    mutable std::mutex mutex_;
    std::vector<std::uint64_t> counts_; // one a bound, then above the last
    double sum_ = 0;
};

// Bounds for request latencies, from a fast cache answer to a slow store.
std::vector<double> latencyBounds();

// The metrics of one server, rendered in the Prometheus text format. Families are declared once at
// start; labelled series are made on first use. Label values must come from the server's own
// tables (operation names, statuses), never from a request, so that nothing a client sends and no
// player data reaches the output.
class Registry {
public:
    template <typename T>
    class Family {
    public:
        T& with(const std::vector<std::string>& labelValues);

    private:
        friend class Registry;
        std::function<std::unique_ptr<T>()> make_;
        std::mutex mutex_;
        std::map<std::vector<std::string>, std::unique_ptr<T>> series_;
    };

    // `name` ends in _total.
    Family<Counter>& counters(const std::string& name, const std::string& help, std::vector<std::string> labels);
    Family<Histogram>& histograms(const std::string& name, const std::string& help, std::vector<std::string> labels,
                                  std::vector<double> bounds);
    // A value read when the metrics are: open connections, rooms...
    void gauge(const std::string& name, const std::string& help, std::function<double()> read);
    // A total kept by what it counts, read when the metrics are; `name` ends in _total.
    void counter(const std::string& name, const std::string& help, std::function<double()> read);

    std::string text() const;

private:
    struct Entry {
        std::string name, help, type;
        std::vector<std::string> labels;
        std::unique_ptr<Family<Counter>> counters;
        std::unique_ptr<Family<Histogram>> histograms;
        std::function<double()> gauge;
    };
    Entry& add(const std::string& name, const std::string& help, const std::string& type);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

template <typename T>
T& Registry::Family<T>::with(const std::vector<std::string>& labelValues) {
    std::lock_guard lock(mutex_);
    auto& slot = series_[labelValues];
    if (!slot) slot = make_();
    return *slot;
}

} // namespace semailles::metrics
