// Library functions SDL's own JavaScript calls without declaring them.
mergeInto(LibraryManager.library, {
  sj_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  sj_sdl_needs: function () {},
});
