-- wrk script: POSTs one form per request to the backend endpoint.
-- FORM is the body; "{n}" in it is replaced by a counter modulo ACCOUNTS, so that requests spread
-- over many accounts instead of hammering one row.
local form = os.getenv("FORM") or "methode=getAllInfoZone"
local accounts = tonumber(os.getenv("ACCOUNTS") or "1")
local counter = 0

wrk.method = "POST"
wrk.path = "/connectunity/joueur.php"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

function setup(thread)
  thread:set("offset", math.random(0, accounts - 1))
end

function request()
  counter = counter + 1
  local n = (counter + (offset or 0)) % accounts
  local body = form:gsub("{n}", tostring(n))
  return wrk.format(nil, nil, nil, body)
end

local statuses = {}
function response(status, headers, body)
  statuses[status] = (statuses[status] or 0) + 1
end

function done(summary, latency, requests)
  io.write(string.format("RESULT requests=%d duration_s=%.2f rps=%.1f p50_ms=%.2f p99_ms=%.2f errors=%d\n",
    summary.requests, summary.duration / 1e6, summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status +
    summary.errors.timeout))
end
