-- wrk script: POSTs one form per request to the backend endpoint.
-- FORM is the body; "{n}" in it is replaced by a counter modulo ACCOUNTS, so that requests spread
-- over many accounts instead of hammering one row, and "{jeton}" by line n + 1 of the file JETONS
-- (the credential of account n), "{z}" by n modulo 32 (a zone of the map).
local form = os.getenv("FORM") or "methode=getAllInfoZone"
local accounts = tonumber(os.getenv("ACCOUNTS") or "1")
local counter = 0
local jetons = {}
local jetonFile = os.getenv("JETONS")
-- Absent for the hello servers, which have no accounts.
local jetonList = jetonFile and io.open(jetonFile)
if jetonList then
  for line in jetonList:lines() do jetons[#jetons + 1] = line end
  jetonList:close()
end
local threads = {}

wrk.method = "POST"
wrk.path = "/connectunity/joueur.php"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

function setup(thread)
  thread:set("offset", math.random(0, accounts - 1))
  table.insert(threads, thread)
end

function request()
  counter = counter + 1
  local n = (counter + (offset or 0)) % accounts
  local body = form:gsub("{n}", tostring(n)):gsub("{z}", tostring(n % 32)):gsub("{jeton}", jetons[n + 1] or "")
  return wrk.format(nil, nil, nil, body)
end

-- Per thread: answers refused by the login limits (429) and other refusals (any other non-200).
refused = 0
failed = 0
function response(status, headers, body)
  if status == 429 then
    refused = refused + 1
  elseif status ~= 200 then
    failed = failed + 1
  end
end

function done(summary, latency, requests)
  local refusedAll, failedAll = 0, 0
  for _, thread in ipairs(threads) do
    refusedAll = refusedAll + (thread:get("refused") or 0)
    failedAll = failedAll + (thread:get("failed") or 0)
  end
  local seconds = summary.duration / 1e6
  io.write(string.format(
    "RESULT requests=%d duration_s=%.2f rps=%.1f answered_rps=%.1f refused_429=%d p50_ms=%.2f p99_ms=%.2f errors=%d\n",
    summary.requests, seconds, summary.requests / seconds, (summary.requests - refusedAll - failedAll) / seconds,
    refusedAll, latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    summary.errors.connect + summary.errors.read + summary.errors.write + failedAll + summary.errors.timeout))
end
