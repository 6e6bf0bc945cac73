// What a service's answer to an account read means for the account. Only a
// refusal (the service says the stored credentials are no good) signs the
// account out; anything else that is not a readable answer leaves the
// account and its tokens as they are.
#pragma once

namespace velmora::web {

enum class AccountAnswer {
  Accepted,     // a readable answer for the account
  Refused,      // 401, or the service's own error for a revoked or invalid token
  Unavailable,  // no answer, 5xx, 429, a page or body that is not the service's answer
};

}  // namespace velmora::web
