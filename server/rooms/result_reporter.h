#pragma once

#include "server/metrics/registry.h"
#include "server/rooms/backend_post.h"
#include "server/rooms/line_log.h"
#include "server/rooms/logic/match_results.h"

#include <boost/asio/any_io_executor.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace semailles::rooms {

// Reports each refereed match to the backend (POST /rooms/result), proven by the credential both
// servers are configured with. While the backend cannot be reached or fails (no answer, 5xx) the
// report is sent again after 1, 2, 4... seconds, the same match id each time, so that the backend
// books it once; past the last try, or refused (4xx), the result is lost: logged and counted.
class ResultReporter final : public MatchResults {
  public:
    struct Timing {
        std::chrono::milliseconds timeout{3'000};
        std::chrono::milliseconds firstRetry{1'000};
        int tries = 7; // about a minute of retries
    };
    ResultReporter(boost::asio::any_io_executor executor, BackendAddress backend, std::string credential,
                   LineLog& log, metrics::Registry& metrics, Timing timing);

    void finished(MatchResult result) override;

  private:
    struct Report;
    void send(std::shared_ptr<Report> report);

    boost::asio::any_io_executor executor_;
    BackendAddress backend_;
    std::string credential_;
    LineLog& log_;
    Timing timing_;
    std::shared_ptr<CheckSlots> slots_;
    metrics::Registry::Family<metrics::Counter>& outcomes_;
    metrics::Counter& booked_;
    metrics::Counter& retried_;
    metrics::Counter& lost_;
};

} // namespace semailles::rooms
