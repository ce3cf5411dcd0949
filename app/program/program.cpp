/*
 * Binds each definition handler id to a program routine through one static table, and gives the
 * empty program-wide routines. The shell reads the table through ProgramRoutines.
 */
#include "app/program/program.h"

#include <array>

#include "app/definition.h"
#include "captions/captions.h"
#include "pictures/lookup.h"
#include "transcript/posting.h"

namespace chatmock {
namespace {

// Adapts a routine without a result to the handler signature.
template <void (*Routine)()>
std::optional<bool> WithoutResult() {
  // Each instantiation is a separate function for one routine, so every table entry calls its own
  // routine and reports no result as nullopt.
  Routine();
  return std::nullopt;
}

const std::array kRoutines = {
    BoundRoutine{HandlerId::MainWindowCreated, &WithoutResult<&OnMainWindowCreated>},
    BoundRoutine{HandlerId::NoticeFeedback, &WithoutResult<&OnNoticeFeedback>},
    BoundRoutine{HandlerId::FetchPictures, &WithoutResult<&OnFetchPicturesClicked>},
    BoundRoutine{HandlerId::PostMessage, &WithoutResult<&OnSendClicked>},
    BoundRoutine{HandlerId::OpenNicknameEditor, &WithoutResult<&OpenNicknameEditor>},
    BoundRoutine{HandlerId::OpenSignatureEditor, &WithoutResult<&OpenSignatureEditor>},
    BoundRoutine{HandlerId::CloseNicknameEditor, &WithoutResult<&CloseNicknameEditor>},
    BoundRoutine{HandlerId::CloseSignatureEditor, &WithoutResult<&CloseSignatureEditor>},
};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const BoundRoutine> ProgramRoutines() { return kRoutines; }

void InitProgram() {}
void EndProgram() {}
void OnMainWindowCreated() {}
void OnNoticeFeedback() {}

}  // namespace chatmock
