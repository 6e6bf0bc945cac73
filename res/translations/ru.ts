<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>© Quorvan Corporation, 2026. Все права защищены.</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>Больше не показывать</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Добро пожаловать в %1. 
С помощью этого приложения на камеру будут переданы настройки, необходимые для прямых трансляций.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Подключите камеру с поддержкой прямых трансляций, включите ее и нажмите «Далее». 
ПРИМЕЧАНИЕ. Сейчас не подключено ни одной камеры с поддержкой прямых трансляций.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Подключите камеру с поддержкой прямых трансляций, включите ее и нажмите «Далее». 
ПРИМЕЧАНИЕ. Сейчас подключено несколько камер с поддержкой прямых трансляций.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Выбрать...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Сервисы трансляций</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Социальные сети</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Камера:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>SSID сети:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Метод защиты:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Получатель видео:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Канал:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Размер видео:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Запись:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Название:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Публиковать сообщения в:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Сообщение:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Требуется настройка</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Настройка не завершена</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>ВКЛ.</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>ВЫКЛ.</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сохранять</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Не сохранять</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>Настройте сеть Wi-Fi, которая будет использоваться для трансляции.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Введите данные учетной записи и нужные параметры сервиса трансляций.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Автоматически сохранять видео на сервере %1.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Нет созданных каналов</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>При запуске прямой трансляции ваше сообщение будет автоматически опубликовано в каждой учетной записи социальной сети, подключенной к камере.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>Вы или социальная сеть можете в любой момент отозвать авторизацию. Если из-за этого не удается опубликовать сообщение в социальной сети, подключитесь здесь повторно.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>В конец сообщения будет добавлена ссылка на канал.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Выбор SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Выберите SSID, к которому будет подключаться камера.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Поиск сетей…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Сети не найдены.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Поиск невозможен: системная шина сообщений (D-Bus) недоступна.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Поиск невозможен: NetworkManager не запущен.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Поиск невозможен: на этом компьютере нет устройства Wi-Fi.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Поиск невозможен: NetworkManager не предоставил список сетей.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Не заданы параметры, необходимые для передачи видео. 
Выполните необходимые настройки позже.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Не заданы параметры, необходимые для сохранения видео. 
Выполните необходимые настройки позже.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Передать обновленные настройки на камеру сейчас?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Выйти из настройки?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Удалить эту учетную запись?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Камера отключена</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Изменения, которые не были переданы, не применены к камере.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>При последней попытке прямой трансляции произошла ошибка.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Сведения об ошибке %1 см. в руководстве.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Сведения о лицензиях</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Далее</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>К компьютеру подключена камера с поддержкой прямых трансляций. 
Нажмите «Далее».</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Передать на камеру</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Не передавать на камеру</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Если SSID и пароль не соответствуют друг другу, камера не сможет подключиться к 
сети Wi-Fi. 
Обязательно проверьте подключение на камере.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Слишком длинно: сохранена только часть, которая помещается.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Передача завершена.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Сбой передачи.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Повторите передачу.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Необязательно)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Обнаружена камера (%1), но у вас нет прав на её использование. 
Установите правило udev из комплекта %2, затем отключите камеру, снова подключите её и нажмите «Далее».</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>Не удалось связаться с %1, или ответ не соответствует ожидаемому. Вход в учетную запись сохранен; повторите попытку позже.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>Не удалось войти в %1: служба вернула учетные данные длиннее, чем может сохранить камера.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>Не удалось войти в %1: служба недоступна или ответ не соответствует ожидаемому. Повторите попытку позже.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>Невозможно показать страницу входа, так как не удалось запустить встроенный браузер.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Для входа нужен компонент браузера, который не входит в эту версию программы. Учётные записи, уже сохранённые в камере, остаются без изменений.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>Не удалось прочитать настройки камеры (%1). 
Убедитесь, что камера включена и подключена, и нажмите «Далее», чтобы повторить попытку.</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1: слишком длинное значение для камеры. Сократите его и повторите передачу.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>Камера сохранила значение «%1» не так, как оно было отправлено. Повторите передачу.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>Невозможно показать страницу входа: встроенный браузер не работает с правами администратора (root). Чтобы войти, запустите программу от имени обычного пользователя.</translation>
    </message>
</context>
</TS>
