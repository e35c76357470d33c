# Sources compiled each in a unit of its own under KQ_UNITY_BUILD: their file-local names
# (helpers and constants in anonymous namespaces, a `using` of their own) clash with a
# neighbour's when batched, or they define a macro that changes what the headers after them
# declare (the command tables' catalogue units and KDRAPICommandTest turn the command members'
# declarations into definitions; the analytics tables expand their words). A new file that
# fails to build only when batched joins the list. Paths are relative to the repository.
set(KQ_SEPARATE_UNITS
  app/account/profile/PublishingPermissionChecker.cpp
  app/activities/media/PhotoCarouselPresenter.cpp
  app/activities/media/recorder/RecorderMediaUpload.cpp
  app/activities/media/recorder/RecordingFiles.cpp
  app/activities/media/recorder/VideoRecordOperation.cpp
  app/activities/upload/UploadYourWorkViewController.cpp
  app/analytics/ErrorType.cpp
  app/analytics/EventName.cpp
  app/analytics/PageName.cpp
  app/analytics/PropertyKey.cpp
  app/analytics/PropertyValue.cpp
  app/browse/details/ContentDetailsSocialCell.cpp
  app/browse/filters/FilterProgramTypeCell.cpp
  app/classes/assignments/TeacherClassButton.cpp
  app/content/ActivityManager.cpp
  app/content/ProgramSending.cpp
  app/content/challenges/ChallengeModel.cpp
  app/drive/charts/RobotSensorLocationGraphView.cpp
  app/shell/navigation/DefaultNavContainerServices.cpp
  app/shell/startup/InstanceListener.cpp
  app/tools/school/BrowsingRoutes.cpp
  app/tools/school/ChallengeRoutes.cpp
  app/tools/school/ClassRoutes.cpp
  app/tools/school/ProgramRoutes.cpp
  app/ui/kit/cells/FlowLayoutPass.cpp
  app/ui/popups/special/ShareClipboard.cpp
  firmware/app/FirmwareManagerPreparation.cpp
  firmware/app/FirmwareManifestModel.cpp
  firmware/app/FirmwareWorkFolder.cpp
  firmware/steps/ClassicSendCommandStep.cpp
  firmware/steps/StartStDfuStep.cpp
  firmware/steps/V1WriteSTPageStep.cpp
  firmware/steps/VD1JumpToBootloaderStep.cpp
  firmware/steps/VD1SetPendingUpdateFlagsStep.cpp
  firmware/strategies/QVXStrategy.cpp
  firmware/strategies/TwoProcessorStrategy.cpp
  firmware/toy/KDRFirmwareUpdater.cpp
  firmware/toy/KDRFirmwareUpdaterEngine.cpp
  firmware/toy/KDRFirmwareUpdaterFiles.cpp
  link/bridge/BtLeCoreCallback.cpp
  link/init/InitEngine.cpp
  link/init/InitStepValidatePendingUpdateFlagsByApiCommand.cpp
  link/init/InitStrategyKuldarQVX.cpp
  link/init/InitStrategyNewerFamily.cpp
  link/platform/BthPlatform.cpp
  link/platform/sim/SimPowerCommands.cpp
  link/platform/sim/SimSensorCommands.cpp
  link/platform/sim/SimStBootloader.cpp
  link/platform/sim/SimStandardCommands.cpp
  link/platform/sim/SimSystemCommands.cpp
  link/platform/sim/SimV1Bootloader.cpp
  link/platform/sim/SimV1CoreCommands.cpp
  link/platform/sim/SimV1RobotCommands.cpp
  sdk/commands/animatronic/KDRAnimatronicCommands.cpp
  sdk/commands/drive/KDRDriveCommands.cpp
  sdk/commands/io/KDRIoLedCommands.cpp
  sdk/commands/io/KDRIoLedMatrixCommands.cpp
  sdk/commands/power/KDRPowerCommands.cpp
  sdk/commands/sensor/KDRSensorCollisionMotorCommands.cpp
  sdk/commands/sensor/KDRSensorInfraredLightCommands.cpp
  sdk/commands/sensor/KDRSensorStreamingCommands.cpp
  sdk/commands/system/KDRApiAndShellCommands.cpp
  sdk/commands/system/KDRConnectionCommands.cpp
  sdk/commands/system/KDRFactoryTestCommands.cpp
  sdk/commands/system/KDRFirmwareCommands.cpp
  sdk/commands/system/KDRSystemInfoCommands.cpp
  sdk/commands/system/KDRSystemModeCommands.cpp
  sdk/commands/v1/KDRAsyncCommands.cpp
  sdk/commands/v1/KDRBootloaderCommands.cpp
  sdk/commands/v1/KDRCoreCommands.cpp
  sdk/commands/v1/KDRKuldarCommands.cpp
  sdk/controls/KDRLedControlV2.cpp
  sdk/core/KDRCoreBridgeMesk.cpp
  sdk/toybox/KDRToyBoxScanning.cpp
  sdk/toybox/KDRToyBoxToys.cpp
  tests/app/activities/steps/StepHeaderAndFileCellsTest.cpp
  tests/app/browse/home/HomeRowSourcesTest.cpp
  tests/app/classes/assignments/AssignmentsListTest.cpp
  tests/app/classes/assignments/ActivityClassDetailsViewControllerTest.cpp
  tests/app/classes/assignments/TeacherClassesTest.cpp
  tests/app/content/ProgramWalkTest.cpp
  tests/app/content/filters/FilterOptionsTest.cpp
  tests/app/content/records/ContentOperationsTest.cpp
  tests/app/content/records/ProgramFileModelTest.cpp
  tests/app/content/records/StepRecordsTest.cpp
  tests/app/drive/charts/KeptStrokeLayerTest.cpp
  tests/app/robot/wrapper/KuldarQuevToySensorsTest.cpp
  tests/firmware/platform/PlatformClassicBridgeTest.cpp
  tests/firmware/steps/CommandStepsTest.cpp
  tests/firmware/steps/DfuControlPointStepsTest.cpp
  tests/firmware/steps/PageStepEndingsTest.cpp
  tests/firmware/steps/V1WriteSTPageStepTest.cpp
  tests/firmware/strategies/ClassicStrategyTest.cpp
  tests/firmware/strategies/QVXStrategyTest.cpp
  tests/firmware/strategies/SectionUpdateThroughFrontTest.cpp
  tests/firmware/strategies/TwoProcessorStrategyTest.cpp
  tests/firmware/strategies/TwoProcessorUpdateTest.cpp
  tests/firmware/strategies/V1StrategyTest.cpp
  tests/link/init/ApiDialogueStepsTest.cpp
  tests/link/init/ApiExchangeStepTest.cpp
  tests/link/init/CharacteristicStepsTest.cpp
  tests/link/init/LinkConfigurationTest.cpp
  tests/link/init/RadioDescriptorTest.cpp
  tests/link/toy/BtLeConnectionWriteQueueTest.cpp
  tests/link/toy/SimulatedLinkTest.cpp
  tests/link/toy/ToyCommandTest.cpp
  tests/sdk/commands/core/KDRAPICommandTest.cpp
  tests/sdk/commands/io/KDRIoLedMatrixCommandsTest.cpp
  tests/sdk/commands/system/KDRFirmwareCommandsTest.cpp
  tests/sdk/sensors/KDRSensorControlV2Test.cpp
  tests/sdk/streaming/KDRStreamingControlTest.cpp
  tests/sdk/toybox/KDRToyBoxStartUpFaultsTest.cpp
  tests/sdk/toys/KDRKuldarKestToyTest.cpp
  tests/sdk/toys/KDRKuldarQVXToyControlsTest.cpp
  tests/sdk/toys/KDRKuldarQVXToyTest.cpp
  tests/sdk/toys/KDRKuldarToyTest.cpp
  tests/sdk/toys/KDRKuldarZunoToyTest.cpp
  tests/sdk/toys/KDRTX5DToyTest.cpp
)

# Marks the files above in every folder of the tree, since a source's properties belong to the
# folder whose target compiles it.
function(kq_separate_units)
  set(files ${KQ_SEPARATE_UNITS})
  list(TRANSFORM files PREPEND ${PROJECT_SOURCE_DIR}/)
  set(folders ${PROJECT_SOURCE_DIR})
  set(all "")
  while(folders)
    list(POP_FRONT folders folder)
    list(APPEND all ${folder})
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
  endwhile()
  foreach(folder IN LISTS all)
    set_source_files_properties(${files} DIRECTORY ${folder} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
