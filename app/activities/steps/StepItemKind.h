#pragma once

namespace kuldar {

// What one item of a step's card shows.
enum class StepItemKind {
    Header,
    TextToSpeech,
    DescriptionText,
    DescriptionSnippet,
    HintText,
    HintSnippet,
    Video,
    Image,
    FilesHeading,
    File,
    AnswerCheckBox,
    AnswerHeading,
    Choice,
    TextEntry,
    PhotoUpload,
    PhotoUploaded,
};

// One item of a step's card: its kind and its place among the items of that kind (the block,
// video, image, file or choice it shows).
struct StepItem {
    StepItemKind kind = StepItemKind::Header;
    int index = 0;
};

}  // namespace kuldar
