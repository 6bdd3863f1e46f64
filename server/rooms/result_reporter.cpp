/*
 * Turns each finished match into a form body and posts it to the backend until it is booked,
 * refused or out of tries. finished() builds one shared Report and hands it to the executor;
 * send() posts it, and the answer's callback either ends there or arms the report's own timer,
 * which leads back to send(). Only these pending handlers keep a Report alive, so it goes away
 * once none is left. They also hold a bare `this`, so the reporter must outlive every handler that
 * can still run.
 */
#include "server/rooms/result_reporter.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

namespace semailles::rooms {

namespace net = boost::asio;

struct ResultReporter::Report {
    std::string matchId;
    std::string form; // without the credential
    int tries = 0;
    // Held by pointer because a steady_timer needs an executor to be built, and the Report is made
    // without one.
    std::unique_ptr<net::steady_timer> wait;
};

namespace {

std::string formOf(const MatchResult& r) {
    std::string form = "match=" + formEncoded(r.matchId);
    form += "&red=" + formEncoded(r.red);
    form += "&blue=" + formEncoded(r.blue);
    form += r.winner == board::Side::Humain ? "&winner=red" : "&winner=blue";
    form += "&moves=" + std::to_string(r.moves);
    form += r.variant == board::Mode::Avion ? "&variant=Avion" : "&variant=NdiriNaMo";
    if (r.forfeit) form += "&forfeit=1";
    if (r.stake) {
        form += "&zone=" + std::to_string(r.stake->zone);
        form += "&attack=" + formEncoded(r.stake->attack);
        form += "&team=" + formEncoded(r.stake->team);
    }
    return form;
}

} // namespace

ResultReporter::ResultReporter(net::any_io_executor executor, BackendAddress backend, std::string credential,
                               LineLog& log, metrics::Registry& metrics, Timing timing)
    : executor_(std::move(executor)), backend_(std::move(backend)), credential_(std::move(credential)), log_(log),
      timing_(timing), slots_(std::make_shared<CheckSlots>(8)),
      outcomes_(metrics.counters("semailles_rooms_results_reported_total",
                                 "Results of refereed matches reported to the backend, by outcome.", {"outcome"})),
      booked_(outcomes_.with({"booked"})), retried_(outcomes_.with({"retried"})), lost_(outcomes_.with({"lost"})) {}

void ResultReporter::finished(MatchResult result) {
    auto report = std::make_shared<Report>();
    report->matchId = result.matchId;
    report->form = formOf(result);
    report->wait = std::make_unique<net::steady_timer>(executor_);
    net::post(executor_, [this, report] { send(report); });
}

void ResultReporter::send(std::shared_ptr<Report> report) {
    ++report->tries;
    postToBackend(executor_, backend_, "/rooms/result", "service=" + formEncoded(credential_) + "&" + report->form,
                  timing_.timeout, slots_, [this, report](int status, const std::string& body) {
                      if (status == 200) return booked_.add();
                      // Only 200 counts as booked. A 4xx ends the report at once, and any other
                      // status, a 302 or 503 alike, is tried again.
                      const bool refused = status >= 400 && status < 500;
                      if (refused || report->tries >= timing_.tries) {
                          lost_.add();
                          // The match id only: the players' ids stay out of the log.
                          log_.line("match result " + report->matchId + " lost: " +
                                    (refused ? "refused by the backend (" + std::to_string(status) + " " +
                                                   body.substr(0, body.find('\n')) + ")"
                                             : "the backend did not take it after " +
                                                   std::to_string(report->tries) + " tries"));
                          return;
                      }
                      retried_.add();
                      // tries already counts the send that failed: with the default timing the
                      // first failure waits 1 s (1 << 0) and the sixth 32 s (1 << 5), 63 s of
                      // waits in all before the seventh failure loses the result.
                      report->wait->expires_after(timing_.firstRetry * (1 << (report->tries - 1)));
                      report->wait->async_wait([this, report](boost::system::error_code ec) {
                          if (!ec) send(report);
                      });
                  });
}

} // namespace semailles::rooms
