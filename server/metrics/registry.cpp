/*
 * Keeps a server's metrics and renders them as text on demand. Declaring a labelled metric adds an
 * entry and hands back a family, whose with() yields the counter or histogram to update; a gauge
 * or a total kept elsewhere is a function called at rendering. text() walks the entries in
 * declaration order, locking the registry, then a family, then a histogram. Updating a series
 * already obtained takes neither of the first two locks.
 */
#include "server/metrics/registry.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace semailles::metrics {

namespace {

// A backslash or quote gets a backslash before it and a newline becomes a backslash and an n, so a
// label value cannot end its quotes or its line.
std::string escaped(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// Fifteen digits keep short decimals as written: 0.1 prints as 0.1, where seventeen would give
// 0.10000000000000001.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// `extra` is a ready-made pair put last: name op, value join and extra le="0.5" give
// {op="join",le="0.5"}. With no pairs the braces go too.
std::string labelText(const std::vector<std::string>& names, const std::vector<std::string>& values,
                      const std::string& extra = {}) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        out += (out.empty() ? "" : ",") + names[i] + "=\"" + escaped(values[i]) + "\"";
    if (!extra.empty()) out += (out.empty() ? "" : ",") + extra;
    return out.empty() ? "" : "{" + out + "}";
}

} // namespace

Histogram::Histogram(std::vector<double> bounds) : bounds_(std::move(bounds)), counts_(bounds_.size() + 1, 0) {}

void Histogram::observe(double seconds) {
    // Finds the first bound not below the value, so the bounds must ascend. With bounds 0.005 and
    // 0.01, a value of 0.005 goes to slot 0, 0.007 to slot 1 and 0.02 to slot 2, the one above the
    // last bound.
    auto at = std::lower_bound(bounds_.begin(), bounds_.end(), seconds) - bounds_.begin();
    std::lock_guard lock(mutex_);
    ++counts_[static_cast<std::size_t>(at)];
    sum_ += seconds;
}

Histogram::Reading Histogram::read() const {
    std::lock_guard lock(mutex_);
    Reading r;
    // The slots hold separate counts, summed only here: 1, 1, 1 reads as 1, 2, 3, the last being
    // the number of observations.
    std::uint64_t running = 0;
    for (auto c : counts_)
        r.cumulative.push_back(running += c);
    r.sum = sum_;
    return r;
}

std::vector<double> latencyBounds() {
    return {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
}

Registry::Entry& Registry::add(const std::string& name, const std::string& help, const std::string& type) {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e->name == name) throw std::logic_error("metric declared twice: " + name);
    // Held by pointer so that the reference returned stays valid as the vector grows. The caller
    // fills in the rest after the lock is gone, so declarations must be over before text() runs.
    entries_.push_back(std::make_unique<Entry>());
    Entry& e = *entries_.back();
    e.name = name;
    e.help = help;
    e.type = type;
    return e;
}

Registry::Family<Counter>& Registry::counters(const std::string& name, const std::string& help,
                                               std::vector<std::string> labels) {
    // The size test keeps size() - 6 from wrapping round, and checking before add() means a
    // refused name leaves no entry.
    if (name.size() < 6 || name.compare(name.size() - 6, 6, "_total") != 0)
        throw std::logic_error("a counter's name ends in _total: " + name);
    Entry& e = add(name, help, "counter");
    e.labels = std::move(labels);
    e.counters = std::make_unique<Family<Counter>>();
    e.counters->make_ = [] { return std::make_unique<Counter>(); };
    if (e.labels.empty()) e.counters->with({}); // shown as 0 before the first count
    return *e.counters;
}

Registry::Family<Histogram>& Registry::histograms(const std::string& name, const std::string& help,
                                                   std::vector<std::string> labels, std::vector<double> bounds) {
    Entry& e = add(name, help, "histogram");
    e.labels = std::move(labels);
    e.histograms = std::make_unique<Family<Histogram>>();
    e.histograms->make_ = [bounds] { return std::make_unique<Histogram>(bounds); };
    if (e.labels.empty()) e.histograms->with({});
    return *e.histograms;
}

void Registry::counter(const std::string& name, const std::string& help, std::function<double()> read) {
    if (name.size() < 6 || name.compare(name.size() - 6, 6, "_total") != 0)
        throw std::logic_error("a counter's name ends in _total: " + name);
    // Shares the gauge field, by which text() picks its branch; the type still says counter.
    add(name, help, "counter").gauge = std::move(read);
}

void Registry::gauge(const std::string& name, const std::string& help, std::function<double()> read) {
    add(name, help, "gauge").gauge = std::move(read);
}

std::string Registry::text() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& e : entries_) {
        out += "# HELP " + e->name + " " + e->help + "\n# TYPE " + e->name + " " + e->type + "\n";
        // The function runs under the registry's lock, so it must not declare a metric or call
        // text().
        if (e->gauge) {
            out += e->name + " " + number(e->gauge()) + "\n";
        } else if (e->counters) {
            std::lock_guard seriesLock(e->counters->mutex_);
            for (const auto& [values, counter] : e->counters->series_)
                out += e->name + labelText(e->labels, values) + " " + std::to_string(counter->value()) + "\n";
        } else {
            std::lock_guard seriesLock(e->histograms->mutex_);
            for (const auto& [values, histogram] : e->histograms->series_) {
                // One reading serves all the lines of a series, so its buckets, sum and count
                // agree while observations go on.
                auto reading = histogram->read();
                const auto& bounds = histogram->bounds();
                for (std::size_t i = 0; i < reading.cumulative.size(); ++i) {
                    std::string le = "le=\"" + (i < bounds.size() ? number(bounds[i]) : std::string("+Inf")) + "\"";
                    out += e->name + "_bucket" + labelText(e->labels, values, le) + " " +
                           std::to_string(reading.cumulative[i]) + "\n";
                }
                out += e->name + "_sum" + labelText(e->labels, values) + " " + number(reading.sum) + "\n";
                out += e->name + "_count" + labelText(e->labels, values) + " " +
                       std::to_string(reading.cumulative.back()) + "\n";
            }
        }
    }
    return out;
}

} // namespace semailles::metrics
