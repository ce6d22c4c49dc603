// The worker threads: requests arrive as asynchronous procedure calls and
// wait in the thread's own list until their turn.
#include "base/worker_thread.h"

#include <objbase.h>

struct JobList;

// A request as the worker keeps it: the caller's copy, the list of the
// worker it goes to and its place there. A job without `run` asks the
// worker to end.
struct WorkerJob {
  WorkRequest request;
  JobList* list;
  WorkerJob* next;
};

// The worker's side, made with its thread and freed by it at its end. The
// interface thread keeps its address to hand it on, and never reads it.
struct JobList {
  WorkerJob* first;  // requests not yet done, oldest first
  WorkerJob* last;
  bool ready;  // COM is up: requests may be done
  bool busy;   // a request is being done
  bool quitting;
};

namespace {

// The requests in the order they came. One that comes while another is
// being done (a platform call may wait alertably) joins the list.
void DoWaitingJobs(JobList& jobs) {
  if (!jobs.ready || jobs.busy) {
    return;
  }
  jobs.busy = true;
  while (jobs.first != nullptr) {
    WorkerJob* job = jobs.first;
    jobs.first = job->next;
    if (jobs.first == nullptr) {
      jobs.last = nullptr;
    }
    if (job->request.run != nullptr) {
      job->request.run(job->request);
    } else {
      jobs.quitting = true;
    }
    delete job;
  }
  jobs.busy = false;
}

// A request arrives as an asynchronous procedure call: queued to the thread
// at once, even before it first runs, with nothing for the caller to wait
// for; the thread takes them in order whenever it waits alertably.
void CALLBACK TakeJob(ULONG_PTR parameter) {
  WorkerJob* job = reinterpret_cast<WorkerJob*>(parameter);
  JobList& jobs = *job->list;
  job->next = nullptr;
  if (jobs.last != nullptr) {
    jobs.last->next = job;
  } else {
    jobs.first = job;
  }
  jobs.last = job;
  DoWaitingJobs(jobs);
}

DWORD WINAPI WorkerMain(LPVOID parameter) {
  JobList& jobs = *static_cast<JobList*>(parameter);
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  jobs.ready = true;
  DoWaitingJobs(jobs);  // any that came while COM started
  while (!jobs.quitting) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    }
  }
  if (SUCCEEDED(com)) {
    CoUninitialize();
  }
  delete &jobs;
  return 0;
}

bool HandJob(WorkerThread& worker, WorkerJob* job) {
  if (worker.thread == nullptr) {
    auto* list = new JobList{};
    worker.thread = CreateThread(nullptr, 0, WorkerMain, list, 0, nullptr);
    if (worker.thread == nullptr) {
      delete list;
      delete job;
      return false;
    }
    worker.jobs = list;
  }
  job->list = worker.jobs;
  if (QueueUserAPC(TakeJob, worker.thread, reinterpret_cast<ULONG_PTR>(job)) == 0) {
    delete job;
    return false;
  }
  return true;
}

}  // namespace

bool HandToWorker(WorkerThread& worker, const WorkRequest& request) {
  return HandJob(worker, new WorkerJob{request, nullptr, nullptr});
}

void EndWorker(WorkerThread& worker, DWORD longestWaitMs) {
  if (worker.thread == nullptr) {
    return;
  }
  // The windows are gone by now: a wait here holds up nothing but the end
  // of the process, and lets what was asked for happen.
  HandJob(worker, new WorkerJob{});
  WaitForSingleObject(worker.thread, longestWaitMs);
  CloseHandle(worker.thread);
  worker.thread = nullptr;
  worker.jobs = nullptr;
}
