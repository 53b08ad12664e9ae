@echo off
rem Started from inside the zip, Explorer copies this file alone: the exe
rem is not beside it, and cmd's own message would close with the window.
if exist "%~dp0zamieniacz.exe" goto run
echo Nie ma pliku zamieniacz.exe obok tego pliku: program jest jeszcze w zipie.
echo Najpierw rozpakuj zip (prawy przycisk myszy na zipie, "Wyodrebnij
echo wszystkie..."), a potem uruchom ten plik z rozpakowanego folderu.
pause
exit /b 1
:run
"%~dp0zamieniacz.exe" --practice
