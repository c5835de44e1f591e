#pragma once
// The entry point of the printing library, libtvl98-print.so, which the program loads on
// the first Print so that start-up does not load the print system's client library.
#include <cstddef>

extern "C" {
// Submits a PDF document to the default destination of the print system (CUPS) under the
// given job title, taking at most about timeoutMs in all; a job the queue accepts only
// after that is cancelled.
// 1 when the queue accepted the job; 0 when there is no default printer, the server cannot
// be reached, does not answer in time, or refuses or fails the job.
int tvl98_submit_pdf(const char* data, std::size_t size, const char* title, int timeoutMs);

// For a program that is ending: the submissions under way, if any, stop waiting for the
// server and return 0: at once (their socket is shut down), or within about a second where the
// print system's library has just replaced the connection. Submissions begun later are not
// affected. May be called from any thread.
void tvl98_end_submissions();
}

using SubmitPdfFunction = int (*)(const char*, std::size_t, const char*, int);
using EndSubmissionsFunction = void (*)();
inline constexpr const char* kSubmitPdfEntry = "tvl98_submit_pdf";
inline constexpr const char* kEndSubmissionsEntry = "tvl98_end_submissions";
