// The page around the game (added before emscripten's own script): the loading bar, the save
// folder kept in the browser's storage, sound resumed on every touch and full screen on the first.
(function () {
  var saveFolder = "/save";
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var status = document.getElementById("status");

  Module.canvas = document.getElementById("canvas");

  // Emscripten reports the data file's download as "Downloading data... (loaded/total)".
  Module.setStatus = function (text) {
    var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) {
      var percent = Math.min(100, Math.round((100 * Number(progress[1])) / Math.max(1, Number(progress[2]))));
      fill.style.width = percent + "%";
      loading.setAttribute("aria-valuenow", String(percent));
      status.textContent = "Loading " + percent + "%";
    } else if (text) {
      status.textContent = text.replace(/\.\.\.$/, "…");
    }
  };
  Module.onRuntimeInitialized = function () {
    loading.classList.add("done");
  };
  Module.blastpathFailed = function (text) {
    loading.classList.remove("done");
    status.textContent = text;
  };
  Module.onAbort = function (what) {
    Module.blastpathFailed("The game stopped: " + what);
  };

  // Saves: the folder is read from the browser's storage before the game starts, and copied back
  // after each commit (the game calls blastpathSave) and when the page is hidden. When reading
  // failed, nothing is copied back, so that an empty store never replaces the saved one.
  var canSave = false;
  var saving = false;
  var saveAgain = false;
  Module.blastpathSave = function () {
    if (!canSave) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.error("Blastpath: the save could not be stored in the browser:", error);
      if (saveAgain) {
        saveAgain = false;
        Module.blastpathSave();
      }
    });
  };
  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency("save-folder");
    FS.syncfs(true, function (error) {
      if (error) console.error("Blastpath: the saved game could not be read; this visit is not saved:", error);
      canSave = !error;
      removeRunDependency("save-folder");
    });
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.blastpathSave();
  });
  window.addEventListener("pagehide", function () {
    Module.blastpathSave();
  });

  // Browsers start sound suspended, and may suspend it again (a call, another app), and allow full
  // screen only from a touch or click: every touch or click resumes sound, the first touch brings
  // full screen (not on a desktop). The listener stays for the whole visit: Chromium stopped
  // delivering a drag's moves to the canvas when it was removed as the page went full screen.
  function resumeSound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }
  function goFullScreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request && !document.fullscreenElement) {
      try {
        var asked = request.call(root, { navigationUI: "hide" });
        if (asked && asked.catch) asked.catch(function () {});
      } catch (refused) {}
    }
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(function () {});
  }
  var touchedOnce = false;
  window.addEventListener("pointerup", function (event) {
    resumeSound();
    if (event.pointerType !== "touch" || touchedOnce) return;
    touchedOnce = true;
    goFullScreen();
  });
})();
