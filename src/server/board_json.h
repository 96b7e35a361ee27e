#pragma once
// The API's answers: a board slice as JSON, each row with its rank, and the
// period's total beside it.
#include <string>

#include "server/query_text.h"
#include "server/store/score_store.h"

// {"skill":"expert","period":"week","since":"...","total":117,"limit":100,"offset":0,"results":[...]}
std::string BoardJson(const BoardAsk& ask, int64_t sinceUnix, const BoardPage& page);

// The rows around one result on its skill's board, with "id" naming it.
std::string AroundJson(int64_t id, BoardPeriod period, int64_t sinceUnix, const BoardPage& page);

// {"error":"..."}
std::string ErrorJson(const std::string& message);
