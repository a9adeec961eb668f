#pragma once
// Work of the service client that should not hold up a frame (decrypting and
// encrypting cached models, decoding web images). `work` runs away from the
// caller's frame, then `done` runs on the main thread in a later frame.
// Until the platform's worker pool takes these, `work` runs on the main
// thread at the start of the next frame, on its own.
#include <functional>

namespace tv::service {

void RunJob(std::function<void()> work, std::function<void()> done);

}  // namespace tv::service
