// Faults of the program itself, explained by the numbers of the run-time
// error table before the process ends: a division by zero (SIGFPE) is 200, a
// stack overflow 202, an exhausted heap 203, any other invalid memory access
// (SIGSEGV, SIGBUS) 216, an exception that reaches std::terminate 217 (201
// or 203 by its kind).
//
// The handlers run on an alternate signal stack, so that an overflowed stack
// can still be reported. Writing into the cell buffer and drawing it is not
// async-signal-safe; the process is dying anyway, so the report is best
// effort, and a second fault while reporting only restores the terminal and
// ends the process with the first code.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>

#include "console/backend.h"
#include "console/console.h"
#include "platform/error_report.h"
#include "platform/runtime_error_report_test_seam.h"

namespace platform {

namespace {

constexpr size_t kAlternateStackBytes = 256 * 1024;
// The kernel keeps a gap of 256 pages below the stack's growth limit; a
// fault there, or just inside the limit, is the stack running over.
constexpr uintptr_t kGuardSpan = 1024 * 1024 + 64 * 1024;
constexpr uintptr_t kInsideLimitSpan = 64 * 1024;
// Freed when the heap runs out, so that the report itself can allocate.
constexpr size_t kHeapReserveBytes = 64 * 1024;

alignas(16) char alternateStack[kAlternateStackBytes];
uintptr_t stackLowest = 0;  // the lowest address the main stack may grow to
char* heapReserve = nullptr;
volatile sig_atomic_t reportingCode = 0;
void (*afterReportHook)() = nullptr;

void FindStackLimit() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    void* lowest = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &lowest, &size) == 0) {
      stackLowest = reinterpret_cast<uintptr_t>(lowest);
    }
    pthread_attr_destroy(&attributes);
  }
  if (stackLowest != 0) return;
  rlimit limit{};
  char local = 0;
  uintptr_t here = reinterpret_cast<uintptr_t>(&local);
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < here) {
    stackLowest = here - limit.rlim_cur;
  }
}

bool InStackGuard(const void* address) {
  if (stackLowest == 0) return false;
  uintptr_t fault = reinterpret_cast<uintptr_t>(address);
  return fault < stackLowest + kInsideLimitSpan && fault + kGuardSpan >= stackLowest;
}

[[noreturn]] void ReportAndEnd(int code) {
  if (reportingCode != 0) {
    console::terminal::EmergencyRestore();
    _exit(reportingCode);
  }
  reportingCode = code;
  WriteRunTimeError(code);
  if (afterReportHook != nullptr) afterReportHook();
  console::Shutdown();  // draws the report and gives the terminal back
  console::terminal::EmergencyRestore();
  _exit(code);
}

int CodeOfSignal(int signalNumber, const siginfo_t* info) {
  if (signalNumber == SIGFPE) return kRunTimeDivisionByZero;
  if (signalNumber == SIGSEGV && InStackGuard(info->si_addr)) return kRunTimeStackOverflow;
  return kRunTimeProtectionFault;
}

void OnFault(int signalNumber, siginfo_t* info, void*) {
  ReportAndEnd(CodeOfSignal(signalNumber, info));
}

void OnHeapExhausted() {
  delete[] heapReserve;
  heapReserve = nullptr;
  ReportAndEnd(kRunTimeHeapOverflow);
}

// An exception that leaves a destructor or a function that may not throw,
// or one thrown where nothing catches it, ends the program here.
[[noreturn]] void OnTerminate() {
  ReportAndEnd(std::current_exception() ? RunTimeErrorOfCurrentException() : kRunTimeUnhandledException);
}

// An abort (a failed check inside the C library) is no fault this program
// can explain; the terminal is given back and the abort goes on.
void OnAbort(int signalNumber) {
  console::terminal::EmergencyRestore();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void InstallAlternateStack() {
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
}

void InstallFaultHandler(int signalNumber) {
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  // SA_NODEFER lets a fault inside the report reach the handler again,
  // which then ends at once instead of the kernel killing the process with
  // the terminal still raw.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void InstallRunTimeErrorReport() {
  FindStackLimit();
  InstallAlternateStack();
  for (int signalNumber : {SIGFPE, SIGSEGV, SIGBUS}) InstallFaultHandler(signalNumber);
  if (heapReserve == nullptr) heapReserve = new char[kHeapReserveBytes];
  std::set_new_handler(OnHeapExhausted);
  std::set_terminate(OnTerminate);
  signal(SIGABRT, OnAbort);
}

int RunTimeErrorOfCurrentException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return kRunTimeHeapOverflow;
  } catch (const std::out_of_range&) {
    return kRunTimeRangeCheck;
  } catch (const std::length_error&) {
    return kRunTimeRangeCheck;
  } catch (...) {
  }
  return kRunTimeUnhandledException;
}

void SetRunTimeErrorHookForTest(void (*hook)()) { afterReportHook = hook; }

}  // namespace platform
