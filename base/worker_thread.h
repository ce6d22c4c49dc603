// A thread for platform calls that may wait, kept off the interface thread:
// it does the requests handed to it one after another, in the order they
// were made, in a single-threaded apartment that takes its messages (the
// shell asks for one, and its calls and the audio's may use windows of the
// calling thread). Every function here but EndWorker returns at once.
#pragma once
#include <windows.h>

#include <cstdint>

inline constexpr int kWorkTextSize = 512;  // an address, a path or a command line

// One request. HandToWorker copies it whole to the heap and the worker frees
// the copy once `run` is done: the two threads share no record. The fields
// other than `run` mean what the request's owner makes of them.
struct WorkRequest {
  void (*run)(const WorkRequest& request);  // called on the worker thread
  HWND window;
  uint32_t kind;
  uint32_t slot;
  uint32_t number;
  char text[kWorkTextSize];
};

// One worker: the thread is started with the first request and lives until
// EndWorker. Each worker is owned by the file that declares it and used from
// the interface thread only.
struct JobList;
struct WorkerThread {
  HANDLE thread;
  JobList* jobs;  // the worker's own, only handed on with each request
};

// Hands `request` to the worker, starting its thread first if need be.
// False when nothing could be asked (no thread), and `run` never comes.
bool HandToWorker(WorkerThread& worker, const WorkRequest& request);
// The exit: the worker finishes what it was asked, for at most `longestWaitMs`,
// and ends. Nothing is done when it was never started.
void EndWorker(WorkerThread& worker, DWORD longestWaitMs);
